// A plain multi-line text editor that stays quick with a million lines: the
// text is one block with the line starts kept beside it, and painting and
// scrolling touch only the lines in view.
//
// Text that is set, typed or pasted keeps tabs and every character from the
// blank up; a line feed breaks the line; every other control character,
// carriage returns included, is dropped. Positions count characters (a
// character above U+FFFF is one) and a line break as one character.
//
// A line of a few thousand characters or more is drawn in the fixed-width
// font's cells, one character to a cell (see LineCells), and only its part in
// view, so that painting and moving the caret cost what is in view however
// long the line is. The text never grows past its unit limit (SetUnitLimit): an
// insert that would pass it is refused whole, with a beep.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EditHistory.h"
#include "LineCells.h"

class QPainter;
class QTextLayout;

namespace Upp {

class TextEditorWidget : public QAbstractScrollArea {
public:
    explicit TextEditorWidget(QWidget* parent = nullptr);

    // Positions are ints, as the editor's callers take them.
    static constexpr qsizetype kMaxUnits = std::numeric_limits<int>::max() - 1;

    // Replaces the whole text; the caret goes to the start. A text past the
    // unit limit throws TextTooLarge and leaves the editor as it was.
    void SetText(std::u32string_view text);
    void SetText(QStringView text);
    // Filters the text where it lies and keeps its block.
    void SetText(QString&& text);
    // Lower limits reach the refusals without gigabytes of text.
    void SetUnitLimit(qsizetype units);
    // The memory that the steps to undo and redo may take.
    void SetUndoLimit(size_t bytes) { history_.SetLimit(bytes); }
    size_t GetUndoBytes() const { return history_.Bytes(); }
    // The whole text, lines joined by "\r\n", nothing after the last line.
    // Throws TextTooLarge, and builds nothing, when no WString could hold it.
    std::u32string GetText() const;
    int GetLineCount() const { return static_cast<int>(line_starts_.size()); }
    QStringView GetLine(int line) const;
    void Clear();

    // Selects the whole text, with the caret at its end.
    void SelectAll();
    bool HasSelection() const { return anchor_ != caret_; }
    // The selected lines joined by "\n".
    QString GetSelectedText() const;
    int GetSelectionStart() const;
    int GetSelectionEnd() const;
    int GetCaret() const;

    // Puts `text`, filtered, in place of the selection, as if pasted.
    void Insert(QStringView text);
    // Takes back the last change, or does again the last one taken back.
    void Undo();
    void Redo();
    // Replaces the clipboard's content with the selected text; with no
    // selection the clipboard is left empty.
    void Copy() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Room left of the text, so the caret at a line's start shows.
    static constexpr int kMargin = 3;
    static constexpr int kCaretWidth = 1;

    // `column` never splits a surrogate pair.
    using Position = TextPosition;

    enum class Motion {
        CHAR_LEFT,
        CHAR_RIGHT,
        WORD_LEFT,
        WORD_RIGHT,
        LINE_UP,
        LINE_DOWN,
        PAGE_UP,
        PAGE_DOWN,
        LINE_START,
        LINE_END,
        TEXT_START,
        TEXT_END,
    };

    bool HandleEditKey(QKeyEvent* event);
    bool HandleMotionKey(QKeyEvent* event);
    static bool IsTypedText(const QKeyEvent* event);

    Position Moved(Position from, Motion motion) const;
    Position PrevChar(Position at) const;
    Position NextChar(Position at) const;
    Position PrevWordStart(Position at) const;
    Position NextWordEnd(Position at) const;
    Position Clamped(Position at) const;
    int Offset(Position at) const;
    int IndexOf(Position at) const;
    int LineAt(int index) const;
    Position PositionOf(int index) const;
    int LineLength(int line) const;
    Position SelectionStart() const { return std::min(anchor_, caret_); }
    Position SelectionEnd() const { return std::max(anchor_, caret_); }

    void MoveCaret(Position to, bool extend, bool keep_goal_x = false);
    // Typed text joins what was typed just before it in one step to undo.
    void Type(QStringView text);
    void Apply(Position from, Position to, QStringView text, bool typed);
    // Puts `kept` in place of `count` units at `at`, keeping the line starts.
    void Replace(int at, int count, const QString& kept);
    void Remove(Position from, Position to);
    void RemoveSelection();
    // Deletes the selection when there is one, else the text from `from` to `to`.
    void RemoveSelectionOr(Position from, Position to);
    void ReplaceText(QString&& text);
    void Cut();
    void Paste();
    void SelectWordAt(Position at);

    // Whether the line is long enough to be drawn in cells.
    bool IsLong(int line) const;
    void LayOut(int line, QTextLayout& layout) const;
    // Pixels from the text's left edge.
    int64_t XOf(Position at) const;
    int ColumnNearX(int line, int64_t x) const;
    Position PositionAt(QPoint point) const;
    int CellWidth() const;
    int LineHeight() const;
    int VisibleLineCount() const;
    int FirstVisibleLine() const;
    // Where a line's row starts in the viewport, if it lies anywhere near it.
    std::optional<int> RowTop(int line) const;
    int64_t TextWidth() const;
    void UpdateScrollBars();
    // Scrolls so that `x` pixels of the text lie at the viewport's left edge.
    void ScrollToX(int64_t x);
    void EnsureCaretVisible();
    void TextChanged();
    void RestartBlink();
    // The columns of the caret's line that an input method is shown, from and to.
    std::pair<int, int> SurroundingColumns() const;

    struct LineSelection {
        int from = 0;
        int to = 0;
        bool line_break = false;
    };
    std::optional<LineSelection> SelectionOn(int line) const;
    void PaintLine(QPainter& painter, int line, int y);
    void PaintLongLine(QPainter& painter, int line, int y);

    // The lines joined by line feeds, and where each line starts in it.
    QString text_;
    std::vector<int> line_starts_{0};
    bool has_surrogates_ = false;
    // Surrogate pairs before each block of kPairBlock units, as far as asked.
    static constexpr int kPairBlock = 1 << 16;
    mutable std::vector<int> pairs_before_block_{0};
    qsizetype max_units_ = kMaxUnits;
    EditHistory history_;
    mutable LineCells cells_;
    Position caret_;
    Position anchor_;
    // Where Up and Down aim, in pixels from the text's left edge.
    int64_t goal_x_ = -1;
    // Estimates for the horizontal scroll bar: the longest line in cells (a
    // tab as a full tab stop), and the widest line measured while painting.
    int64_t widest_cells_ = 0;
    int64_t widest_pixels_ = 0;
    // The cells at most of the line that the last edits changed.
    struct EditedLine {
        int line = -1;
        int64_t cells = 0;
    };
    EditedLine edited_line_;
    // The text's pixel at the viewport's left edge. The scroll bar's value
    // counts `scroll_unit_` pixels, so that even the widest text fits its range.
    int64_t scroll_x_ = 0;
    int64_t scroll_unit_ = 1;
    bool scrolling_to_x_ = false;
    bool caret_shown_ = true;
    QBasicTimer blink_;
};

}  // namespace Upp
