#include "LineEdit.h"

#include <CtrlCore/QtText.h>
#include <CtrlLib/TextEditorWidget.h>

namespace Upp {

LineEdit::LineEdit() : Ctrl(new TextEditorWidget) {}

static TextEditorWidget& Editor(const Ctrl& ctrl)
{
    return *static_cast<TextEditorWidget*>(ctrl.GetQWidget());
}

// Throws TextTooLarge before the whole text is built when no WString could
// hold it: each line break goes out as two characters.
static void CheckWholeTextFits(const TextEditorWidget& editor)
{
    const int lines = editor.GetLineCount();
    size_t units = 2 * static_cast<size_t>(lines - 1);
    for (int line = 0; line < lines; ++line)
        units += static_cast<size_t>(editor.GetLine(line).size());
    if (units <= static_cast<size_t>(MaxTextLength()))
        return;
    size_t pairs = 0;
    for (int line = 0; line < lines; ++line)
        for (const QChar ch : editor.GetLine(line))
            pairs += ch.isLowSurrogate() ? 1 : 0;
    CheckTextLength(units - pairs);
}

Value LineEdit::GetData() const
{
    const TextEditorWidget& editor = Editor(*this);
    CheckWholeTextFits(editor);
    return WString(editor.GetText());
}

void LineEdit::SetData(const Value& data)
{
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
