/*
 * Exposes a TextEditorWidget as a framework Ctrl. The constructor hands the widget to Ctrl, and
 * every method reaches it through Editor, which casts GetQWidget back to that type and converts
 * between the framework's strings and the editor's.
 */
#include "LineEdit.h"

#include <CtrlCore/QtText.h>
#include <CtrlLib/TextEditorWidget.h>

namespace Upp {

LineEdit::LineEdit() : Ctrl(new TextEditorWidget) {}

static TextEditorWidget& Editor(const Ctrl& ctrl)
{
    return *static_cast<TextEditorWidget*>(ctrl.GetQWidget());
}

Value LineEdit::GetData() const
{
    return WString(Editor(*this).GetText());
}

void LineEdit::SetData(const Value& data)
{
    // A String is decoded by ToQString; any other Value goes in as its WString form.
    if (data.IsString())
        Editor(*this).SetText(ToQString(String(data)));
    else
        Editor(*this).SetText(data.ToWString().Std());
}

void LineEdit::Clear()
{
    Editor(*this).Clear();
}

void LineEdit::SelectAll()
{
    Editor(*this).SelectAll();
}

void LineEdit::Copy()
{
    Editor(*this).Copy();
}

bool LineEdit::IsSelection() const
{
    return Editor(*this).HasSelection();
}

void LineEdit::GetSelection(int& start, int& end) const
{
    start = Editor(*this).GetSelectionStart();
    end = Editor(*this).GetSelectionEnd();
}

int LineEdit::GetCursor() const
{
    return Editor(*this).GetCaret();
}

}  // namespace Upp
