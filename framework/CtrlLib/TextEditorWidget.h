// A plain multi-line text editor that stays quick with a million lines: the
// text is one string per line, and painting and scrolling touch only the lines
// in view.
//
// Text that is set, typed or pasted keeps tabs and every character from the
// blank up; a line feed breaks the line; every other control character,
// carriage returns included, is dropped. Positions count characters (a
// character above U+FFFF is one) and a line break as one character.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QTextLayout;

namespace Upp {

class TextEditorWidget : public QAbstractScrollArea {
public:
    explicit TextEditorWidget(QWidget* parent = nullptr);

    // Replaces the whole text; the caret goes to the start.
    void SetText(std::u32string_view text);
    void SetText(QStringView text);
    // Filters the text where it lies and keeps its block.
    void SetText(QString&& text);
    // The whole text, lines joined by "\r\n", nothing after the last line.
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
    // `column` counts UTF-16 units and never splits a surrogate pair.
    struct Position {
        int line = 0;
        int column = 0;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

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

    // One step to undo: `removed` was at `at`, `inserted` took its place.
    struct Change {
        int at = 0;
        QString removed;
        QString inserted;
        Position caret;
        Position anchor;
        bool typed = false;
    };

    void MoveCaret(Position to, bool extend, bool keep_goal_x = false);
    // Typed text joins what was typed just before it in one step to undo.
    void Type(QStringView text);
    void Apply(Position from, Position to, QStringView text, bool typed);
    // Puts `kept` in place of `count` units at `at`, keeping the line starts.
    void Replace(int at, int count, QStringView kept);
    void Remove(Position from, Position to);
    void RemoveSelection();
    // Deletes the selection when there is one, else the text from `from` to `to`.
    void RemoveSelectionOr(Position from, Position to);
    void ReplaceText(QString&& text);
    void Cut();
    void Paste();
    void SelectWordAt(Position at);

    void LayOut(int line, QTextLayout& layout) const;
    int XOf(Position at) const;
    Position PositionAt(QPoint point) const;
    int LineHeight() const;
    int VisibleLineCount() const;
    int FirstVisibleLine() const;
    void NoteLineWidth(const QString& line);
    void UpdateScrollBars();
    void EnsureCaretVisible();
    void TextChanged();
    void RestartBlink();

    // The lines joined by line feeds, and where each line starts in it.
    QString text_;
    std::vector<int> line_starts_{0};
    bool has_surrogates_ = false;
    std::vector<Change> undo_;
    std::vector<Change> redo_;
    Position caret_;
    Position anchor_;
    // Where Up and Down aim, in pixels from the text's left edge.
    int goal_x_ = -1;
    // Estimates for the horizontal scroll bar: the longest line in characters
    // (a tab as a full tab stop), and the widest line measured while painting.
    int widest_chars_ = 0;
    int widest_pixels_ = 0;
    bool caret_shown_ = true;
    QBasicTimer blink_;
};

}  // namespace Upp
