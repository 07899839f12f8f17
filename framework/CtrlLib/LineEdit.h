// A plain multi-line text editor.
//
// GetData gives the whole text as a WString, lines joined by "\r\n", nothing
// after the last line. Whether typed, pasted or set, text keeps tabs and every
// character from the blank up; line feeds break lines; every other control
// character, carriage returns included, is dropped. Text set as a String passes
// through UTF-8 decoding that keeps bytes which are not UTF-8, so they come
// back unchanged. GetData throws TextTooLarge, and builds nothing, when the
// text would pass what a WString holds.
#pragma once

#include <CtrlCore/CtrlCore.h>

namespace Upp {

class LineEdit : public Ctrl {
public:
    LineEdit();

    Value GetData() const override;
    void SetData(const Value& data) override;

    void Clear();
    // Selects the whole text, with the caret at its end.
    void SelectAll();
    // Replaces the clipboard's content with the selected text, lines joined by
    // "\n"; with no selection the clipboard is left empty.
    void Copy();

    bool IsSelection() const;
    // Start and end of the selection (or both at the caret), in characters.
    void GetSelection(int& start, int& end) const;
    int GetCursor() const;
};

}  // namespace Upp
