// Where the editor's text lies on screen, how it scrolls, and its painting.
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "TextEditorWidget.h"

namespace Upp {

namespace {

// Longer lines are drawn in cells: shaping costs what the whole line holds.
constexpr int kLongLineUnits = 2048;
// The scroll bar's range stays far inside an int, so sums on it cannot overflow.
constexpr int64_t kMaxScrollValue = int64_t{1} << 30;
// With cells no wider than this, billions of them are still far inside int64.
constexpr int kMaxCellWidth = 1 << 12;

// Narrows an int64 to int, saturating at the int limits instead of wrapping, for the Qt calls that
// take int.
int ToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

// Lines longer than kLongLineUnits UTF-16 units take the cell-based path in XOf, ColumnNearX and
// painting; shorter ones go through a QTextLayout.
bool TextEditorWidget::IsLong(int line) const
{
    return LineLength(line) > kLongLineUnits;
}

// Lays out one line, unwrapped, as a single QTextLine at the origin, so that cursorToX and
// xToCursor measure in text pixels from the line's start.
void TextEditorWidget::LayOut(int line, QTextLayout& layout) const
{
    QString text = GetLine(line).toString();
    // Either separator would end the laid-out line early.
    text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Tab stops fall every kTabCells blank widths, matching the cells a tab takes on long lines
    // and in the widest-line estimate.
    option.setTabStopDistance(LineCells::kTabCells * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine text_line = layout.createLine();
    if (text_line.isValid())
        text_line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// One cell is the blank's advance. The lower bound of 1 keeps the divisions by it in ColumnNearX
// and PaintLongLine defined.
int TextEditorWidget::CellWidth() const
{
    return std::clamp(fontMetrics().horizontalAdvance(QLatin1Char(' ')), 1, kMaxCellWidth);
}

// Pixel x of a position from the line's start, before margin and scrolling. On a long line it is
// the cell index from cells_ times the cell width; otherwise it is Qt's own measure.
int64_t TextEditorWidget::XOf(Position at) const
{
    if (IsLong(at.line))
        return cells_.CellOf(at.line, GetLine(at.line), at.column) * CellWidth();
    QTextLayout layout;
    LayOut(at.line, layout);
    return qRound64(layout.lineAt(0).cursorToX(at.column));
}

// The column whose caret spot is nearest to text pixel `x`. A negative x gives column 0 on both
// paths.
int TextEditorWidget::ColumnNearX(int line, int64_t x) const
{
    if (!IsLong(line)) {
        QTextLayout layout;
        LayOut(line, layout);
        // A short line ends long before an int's range does.
        return layout.lineAt(0).xToCursor(static_cast<qreal>(std::clamp<int64_t>(x, -1, INT_MAX)));
    }
    if (x <= 0)
        return 0;
    const QStringView text = GetLine(line);
    const int width = CellWidth();
    // PlaceAt gives the character that covers cell x / width and the cell that character starts
    // in.
    const LineCells::Place place = cells_.PlaceAt(line, text, x / width);
    if (place.column >= text.size())
        return place.column;
    // The nearer edge of the character under `x`.
    const int64_t end = LineCells::After(place.cell, text[place.column].unicode());
    // Compares against the character's middle in doubled units, so no division is needed. With
    // width 8, a one-cell character from cell 10 spans pixels 80 to 88: x 83 (166 < 168) lands
    // before it and x 85 lands after it.
    if (2 * x < (place.cell + end) * width)
        return place.column;
    return NextChar(Position{line, place.column}).column;
}

TextEditorWidget::Position TextEditorWidget::PositionAt(QPoint point) const
{
    // Points above the viewport count as the row before the first one. Plain division would put
    // every y from -1 down to -(height-1) on row 0.
    const int64_t row = point.y() >= 0 ? point.y() / LineHeight() : -1;
    // Added in int64 and clamped, so points far below the text land on the last line and points
    // above it on the first.
    const int line = static_cast<int>(std::clamp<int64_t>(FirstVisibleLine() + row, 0, GetLineCount() - 1));
    // A viewport x becomes a text pixel by removing the margin and adding the horizontal scroll.
    return Clamped(Position{line, ColumnNearX(line, int64_t{point.x()} - kMargin + scroll_x_)});
}

int TextEditorWidget::LineHeight() const
{
    // Kept at least 1, so row arithmetic never divides by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int TextEditorWidget::VisibleLineCount() const
{
    // Counts whole rows only, and at least one, so page and scroll arithmetic always moves.
    return std::max(1, viewport()->height() / LineHeight());
}

int TextEditorWidget::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

// A line's top in viewport pixels, or nothing when its row lies wholly above or below the
// viewport. It is computed in int64, so far-off lines cannot overflow.
std::optional<int> TextEditorWidget::RowTop(int line) const
{
    const int64_t top = (int64_t{line} - FirstVisibleLine()) * LineHeight();
    if (top < -LineHeight() || top > viewport()->height())
        return std::nullopt;
    return static_cast<int>(top);
}

// --- Scrolling ----------------------------------------------------------------

int64_t TextEditorWidget::TextWidth() const
{
    // Takes the larger of the cell estimate and the widest line painted so far, then adds a margin
    // on each side and room for the caret after the last character.
    return std::max(widest_cells_ * CellWidth(), widest_pixels_) + 2 * kMargin + kCaretWidth;
}

void TextEditorWidget::UpdateScrollBars()
{
    const int visible = VisibleLineCount();
    QScrollBar* vertical = verticalScrollBar();
    // The range lets the last line reach the bottom row; a page is the number of rows in view.
    vertical->setRange(0, std::max(0, GetLineCount() - visible));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    // A text wider than the scroll bar's range moves it in steps of some pixels.
    const int view_width = viewport()->width();
    const int64_t max_x = std::max<int64_t>(0, TextWidth() - view_width);
    scroll_unit_ = 1;
    // scroll_unit_ doubles until the range fits kMaxScrollValue. A max_x of 3 × 2^30 pixels needs
    // a unit of 4, which gives a range of 0.75 × 2^30.
    while (max_x / scroll_unit_ > kMaxScrollValue)
        scroll_unit_ *= 2;
    QScrollBar* horizontal = horizontalScrollBar();
    // setRange can move the bar's value, and that reaches scrollContentsBy. The flag stops that
    // call from overwriting scroll_x_ with a rounded value.
    scrolling_to_x_ = true;
    // Rounded up, so the last pixels stay reachable.
    horizontal->setRange(0, ToInt((max_x + scroll_unit_ - 1) / scroll_unit_));
    horizontal->setPageStep(std::max(1, ToInt(view_width / scroll_unit_)));
    horizontal->setSingleStep(std::max(1, ToInt(2 * CellWidth() / scroll_unit_)));
    scrolling_to_x_ = false;
    // Clamps scroll_x_ to the new width and puts the bar back in step with it.
    ScrollToX(scroll_x_);
}

// Sets the horizontal scroll in pixels, clamped to the text, and moves the bar to match without
// feeding back through scrollContentsBy.
void TextEditorWidget::ScrollToX(int64_t x)
{
    const int64_t max_x = std::max<int64_t>(0, TextWidth() - viewport()->width());
    scroll_x_ = std::clamp<int64_t>(x, 0, max_x);
    QScrollBar* horizontal = horizontalScrollBar();
    scrolling_to_x_ = true;
    // At the right end the bar goes to its maximum, because x / scroll_unit_ may round below the
    // rounded-up range.
    horizontal->setValue(scroll_x_ == max_x ? horizontal->maximum() : ToInt(scroll_x_ / scroll_unit_));
    scrolling_to_x_ = false;
    viewport()->update();
}

void TextEditorWidget::scrollContentsBy(int dx, int)
{
    // Only a bar move made by the user is turned back into pixels, at the unit's precision, and
    // the bar's maximum maps exactly to the right end. Vertical moves need nothing stored, because
    // FirstVisibleLine reads the bar.
    if (dx != 0 && !scrolling_to_x_) {
        const QScrollBar* horizontal = horizontalScrollBar();
        const int64_t max_x = std::max<int64_t>(0, TextWidth() - viewport()->width());
        scroll_x_ = horizontal->value() == horizontal->maximum()
                        ? max_x
                        : std::min(max_x, int64_t{horizontal->value()} * scroll_unit_);
    }
    viewport()->update();
}

void TextEditorWidget::EnsureCaretVisible()
{
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLineCount();
    // Scrolls the fewest lines needed to bring the caret's row into view.
    if (caret_.line < vertical->value())
        vertical->setValue(caret_.line);
    else if (caret_.line - vertical->value() >= visible)
        vertical->setValue(caret_.line - visible + 1);

    const int64_t x = XOf(caret_);
    // A caret beyond the widest width known so far widens the scroll range first; otherwise
    // ScrollToX would clamp the scroll short of it.
    if (x > widest_pixels_) {
        widest_pixels_ = x;
        UpdateScrollBars();
    }
    // The text pixels the view can show, leaving the margins and the caret's width aside.
    const int64_t room = std::max(0, viewport()->width() - 2 * kMargin - kCaretWidth);
    // The caret lands a quarter of the room inside the nearer edge. With room 400, a caret at x
    // 1000 scrolls to 900 when coming from the left and to 700 when coming from the right, leaving
    // it 100 or 300 pixels into the view.
    if (x < scroll_x_)
        ScrollToX(x - room / 4);
    else if (x > scroll_x_ + room)
        ScrollToX(x - room + room / 4);
}

void TextEditorWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Both scroll ranges depend on the viewport's size.
    UpdateScrollBars();
}

// --- Painting -----------------------------------------------------------------

std::optional<TextEditorWidget::LineSelection> TextEditorWidget::SelectionOn(int line) const
{
    const Position start = SelectionStart();
    const Position end = SelectionEnd();
    // Lines between the first and last selected line are selected from 0 to their length. Every
    // selected line except the last carries its line feed, which the line_break flag records.
    if (!HasSelection() || line < start.line || line > end.line)
        return std::nullopt;
    return LineSelection{line == start.line ? start.column : 0, line == end.line ? end.column : LineLength(line),
                         line < end.line};
}

void TextEditorWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int height = LineHeight();
    // Only the rows that meet the damaged rectangle are painted.
    const int first = FirstVisibleLine() + event->rect().top() / height;
    // Painting short lines measures them. If that widened the text, the scroll range is updated
    // once, after the loop.
    const int64_t widest_before = widest_pixels_;
    for (int line = first, y = (first - FirstVisibleLine()) * height;
         line < GetLineCount() && y < event->rect().bottom() + 1; ++line, y += height) {
        if (IsLong(line))
            PaintLongLine(painter, line, y);
        else
            PaintLine(painter, line, y);
    }
    if (widest_pixels_ > widest_before)
        UpdateScrollBars();
}

void TextEditorWidget::PaintLine(QPainter& painter, int line, int y)
{
    QTextLayout layout;
    LayOut(line, layout);
    // Rounded up, so the measured width never falls short of the drawn glyphs.
    const auto width = static_cast<int64_t>(std::ceil(layout.lineAt(0).naturalTextWidth()));
    widest_pixels_ = std::max(widest_pixels_, width);
    const int break_width = CellWidth();
    // Where the line starts in the viewport, kept in int64 because scroll_x_ may exceed an int's
    // range.
    const int64_t left = kMargin - scroll_x_;
    // Wholly left of the view, where Qt's painting would leave an int's range.
    if (left + width + break_width + kCaretWidth < 0)
        return;
    const QPalette& colors = palette();
    QList<QTextLayout::FormatRange> selection;
    if (const std::optional<LineSelection> selected = SelectionOn(line)) {
        QTextLayout::FormatRange range;
        range.start = selected->from;
        range.length = selected->to - selected->from;
        range.format.setBackground(colors.brush(QPalette::Highlight));
        range.format.setForeground(colors.brush(QPalette::HighlightedText));
        selection.append(range);
        // The selected line break shows as a blank's width after the line.
        if (selected->line_break)
            painter.fillRect(QRect(ToInt(left + width), y, break_width, LineHeight()),
                             colors.brush(QPalette::Highlight));
    }
    const QPointF origin(static_cast<qreal>(left), y);
    layout.draw(&painter, origin, selection);
    // The caret shows only in the blink's visible phase and only while the widget has focus.
    if (line == caret_.line && caret_shown_ && hasFocus())
        layout.drawCursor(&painter, origin, caret_.column, kCaretWidth);
}

// Only the characters in view, each in its cell, so that glyphs, selection and
// caret agree however the font draws a character.
void TextEditorWidget::PaintLongLine(QPainter& painter, int line, int y)
{
    const QStringView text = GetLine(line);
    const QPalette& colors = palette();
    const int width = CellWidth();
    const int height = LineHeight();
    // The text's pixel at the viewport's left edge, and the cells in view.
    const int64_t view_left = scroll_x_ - kMargin;
    // Covers the cells from the one at the view's left edge to one past its right edge, so partly
    // shown cells are drawn too.
    const int64_t first_cell = std::max<int64_t>(0, view_left / width);
    const int64_t end_cell = (view_left + viewport()->width()) / width + 1;
    const auto screen_x = [&](int64_t cell) { return ToInt(cell * width - view_left); };

    struct Shown {
        int column;
        int units;
        int64_t cell;
        int64_t end;
    };
    std::vector<Shown> shown;
    // Starts from the character covering first_cell, so a character that begins left of the view
    // but reaches into it is still drawn.
    const LineCells::Place start = cells_.PlaceAt(line, text, first_cell);
    int column = start.column;
    int64_t cell = start.cell;
    while (column < text.size() && cell < end_cell) {
        const char16_t unit = text[column].unicode();
        // A high surrogate with a unit after it is taken together with that unit as one character.
        const int units = QChar::isHighSurrogate(unit) && column + 1 < text.size() ? 2 : 1;
        const int64_t end = LineCells::After(cell, unit);
        shown.push_back(Shown{column, units, cell, end});
        column += units;
        cell = end;
    }
    // Whether the line's end falls in view; that is where a selected line break is drawn.
    const bool end_shown = column == text.size() && cell < end_cell && cell + 1 >= first_cell;

    // Backgrounds first, so that no highlight covers a glyph's overhang.
    const std::optional<LineSelection> selected = SelectionOn(line);
    const auto is_selected = [&](const Shown& ch) {
        return selected && ch.column >= selected->from && ch.column < selected->to;
    };
    // The selected columns form one run, so a single rectangle covers them, from the first
    // selected character shown to the end of the last one.
    const auto first_selected = std::find_if(shown.begin(), shown.end(), is_selected);
    if (first_selected != shown.end()) {
        const auto last_selected = std::find_if_not(first_selected, shown.end(), is_selected) - 1;
        painter.fillRect(QRect(screen_x(first_selected->cell), y,
                               ToInt((last_selected->end - first_selected->cell) * width), height),
                         colors.brush(QPalette::Highlight));
    }
    if (selected && selected->line_break && end_shown)
        painter.fillRect(QRect(screen_x(cell), y, width, height), colors.brush(QPalette::Highlight));

    const int baseline = y + fontMetrics().ascent();
    for (const Shown& ch : shown) {
        const QChar first = text[ch.column];
        // Tabs and separators take up cells but have no glyph to draw.
        if (first == QLatin1Char('\t') || first == QChar::LineSeparator || first == QChar::ParagraphSeparator)
            continue;
        painter.setPen(colors.color(is_selected(ch) ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(screen_x(ch.cell), baseline), text.mid(ch.column, ch.units).toString());
    }
    painter.setPen(colors.color(QPalette::Text));

    if (line == caret_.line && caret_shown_ && hasFocus()) {
        // The caret is drawn as a bar of the font's height at its cell, but only when that cell
        // lies among the cells shown.
        const int64_t caret_cell = cells_.CellOf(line, text, caret_.column);
        if (caret_cell >= first_cell && caret_cell <= end_cell)
            painter.fillRect(QRect(screen_x(caret_cell), y, kCaretWidth, fontMetrics().height()),
                             colors.brush(QPalette::Text));
    }
}

}  // namespace Upp
