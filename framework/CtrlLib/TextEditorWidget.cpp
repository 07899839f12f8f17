/*
 * Edits one text held as a single QString, with a vector of line start offsets, and paints and
 * scrolls it. Positions are a line and a column in UTF-16 units; the offsets reported outward and
 * GetText count code points instead. Edits go through Apply, Undo or Redo into Replace, which
 * patches text_, line_starts_, the cell cache cells_, the surrogate block counts and the
 * widest-line estimate together. Loading a whole text goes through ReplaceText, which rebuilds all
 * of them and clears the history. Every change ends in TextChanged, which refreshes scroll ranges,
 * caret visibility and blinking. Incoming text keeps only tabs, line feeds and characters from the
 * blank up; unpaired surrogates become U+FFFD.
 */
#include "TextEditorWidget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>

#include <Core/HugePages.h>
#include <Core/TextTooLarge.h>
#include <CtrlCore/Clipboard.h>
#include <CtrlCore/QtText.h>

namespace Upp {

namespace {

// A tab is counted as kTabColumns cells, so the width estimates add kTabColumns - 1 to the one
// unit it takes.
constexpr int kTabColumns = LineCells::kTabCells;
// The input method sees this many units on either side of the caret: enough
// for any word, and a long line is not copied for every query.
constexpr int kSurroundingUnits = 1024;

// Keeps tabs and every code point from the blank up. A line feed is not kept here; callers that
// allow it test for it separately, since it breaks lines rather than being a character of a line.
bool Kept(char32_t ch)
{
    return ch >= 0x20 || ch == '\t';
}

// An unshared string of `size` units, room for `capacity`, not yet written.
QString FreshBlock(qsizetype size, qsizetype capacity)
{
    // Reserving before resizing makes the capacity exact. AskForHugePages gets the whole reserved
    // block before any unit is written.
    QString block;
    block.reserve(capacity);
    AskForHugePages(block.data(), static_cast<size_t>(block.capacity()) * sizeof(QChar));
    block.resize(size);
    return block;
}

QString CopyOf(QStringView text)
{
    // An exact-size copy in a block of its own; Apply uses it for the text an undo step removes.
    QString copy = FreshBlock(text.size(), text.size());
    std::copy(text.begin(), text.end(), copy.data());
    return copy;
}

// QString::replace, but a long text that has to move (or stop sharing its
// block) moves into a fresh block, with room to grow by a quarter.
void ReplaceUnits(QString& text, qsizetype at, qsizetype count, QStringView with)
{
    const qsizetype size = text.size() - count + with.size();
    // Qt's own replace is used when the result fits the current unshared block, or when the result
    // is under 2^20 units.
    if ((size <= text.capacity() && text.isDetached()) || size < (qsizetype{1} << 20)) {
        text.replace(at, count, with.data(), with.size());
        return;
    }
    // Room for a quarter more, capped at kMaxUnits but never below the size itself. A
    // 4,000,000-unit result gets capacity 5,000,000, so later typing stays in place until that
    // room is used.
    QString moved = FreshBlock(size, std::max(size, std::min(size + size / 4, TextEditorWidget::kMaxUnits)));
    QChar* out = std::copy(text.cbegin(), text.cbegin() + at, moved.data());
    out = std::copy(with.begin(), with.end(), out);
    std::copy(text.cbegin() + at + count, text.cend(), out);
    text = std::move(moved);
}

// The kept characters of `text`, line feeds included, as UTF-16; code points
// that UTF-16 cannot carry become U+FFFD. Throws TextTooLarge when they take
// more than `limit` units.
QString KeptText(std::u32string_view text, qsizetype limit)
{
    // Each code point takes at most two units, so twice the input is always enough, capped by the
    // limit. With 10 code points and a limit of 100, room is 20.
    const qsizetype room =
        text.size() >= static_cast<size_t>(limit) ? limit : std::min(static_cast<qsizetype>(text.size()) * 2, limit);
    QString kept(room, Qt::Uninitialized);
    QChar* const begin = kept.data();
    AskForHugePages(begin, static_cast<size_t>(kept.size()) * sizeof(QChar));
    QChar* const end = begin + kept.size();
    QChar* out = begin;
    for (char32_t ch : text) {
        if (ch != '\n' && !Kept(ch))
            continue;
        // Values beyond U+10FFFF and lone surrogate values are not code points UTF-16 can carry.
        if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            ch = QChar::ReplacementCharacter;
        // The room is short only when the limit is.
        if (end - out < (ch >= 0x10000 ? 2 : 1))
            throw TextTooLarge();
        out = AppendUtf16(out, ch);
    }
    // Shrinking keeps the block; its untouched tail never takes up memory.
    kept.resize(out - begin);
    return kept;
}

// The same from UTF-16, written to `to`, which may be `from` itself; a
// surrogate without its partner becomes U+FFFD. Returns the units written.
qsizetype CopyKept(const QChar* from, qsizetype size, QChar* to)
{
    // Writing never gets ahead of reading, because each unit written comes from one read at or
    // after it. That is what allows `to` to be `from`.
    qsizetype out = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = from[i].unicode();
        // A valid pair is copied whole, as one character.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(from[i + 1].unicode())) {
            to[out++] = from[i];
            to[out++] = from[++i];
        } else if (unit == '\n' || Kept(unit)) {
            // A lone surrogate passes Kept, since its value is above the blank, and is replaced
            // here.
            to[out++] = QChar::isSurrogate(unit) ? QChar(QChar::ReplacementCharacter) : from[i];
        }
    }
    return out;
}

void KeepInPlace(QString& text)
{
    // data() gives the string a block of its own before it is filtered in place.
    QChar* const chars = text.data();
    text.truncate(CopyKept(chars, text.size(), chars));
}

QString KeptCopy(QStringView text)
{
    QString kept = FreshBlock(text.size(), text.size());
    kept.truncate(CopyKept(text.data(), text.size(), kept.data()));
    return kept;
}

// Whether anything would survive filtering. Key and input-method events holding only control
// characters are not treated as typing.
bool HasKeptChar(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return Kept(ch.unicode()) || ch == QLatin1Char('\n'); });
}

bool HasSurrogates(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isSurrogate(); });
}

// Surrogate units count as word characters, so word motions move over a pair whole and treat
// supplementary letters as part of words.
bool IsWordChar(QChar ch)
{
    // Word motions can run across millions of letters of one line.
    const char16_t unit = ch.unicode();
    if (unit < 0x80)
        return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9') ||
               unit == '_';
    return ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate();
}

}  // namespace

TextEditorWidget::TextEditorWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A fixed-width font, so that tab stops fall on columns and a tab never
    // shrinks to nothing after a code that happens to end near a stop.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A fixed-width font at the application's point size.
    fixed.setPointSizeF(QApplication::font().pointSizeF());
    setFont(fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// --- Whole text -------------------------------------------------------------

void TextEditorWidget::SetText(std::u32string_view text)
{
    // Filters and converts before touching the editor, so a too-large text throws and leaves the
    // current text as it was.
    ReplaceText(KeptText(text, max_units_));
}

void TextEditorWidget::SetText(QStringView text)
{
    SetText(text.toString());
}

void TextEditorWidget::SetText(QString&& text)
{
    // Filtered first, then checked against the limit; a throw leaves the editor unchanged.
    KeepInPlace(text);
    if (text.size() > max_units_)
        throw TextTooLarge();
    ReplaceText(std::move(text));
}

void TextEditorWidget::SetUnitLimit(qsizetype units)
{
    // Clamped to 0 through kMaxUnits. A text already longer than the new limit is not cut.
    max_units_ = std::clamp<qsizetype>(units, 0, kMaxUnits);
}

std::u32string TextEditorWidget::GetText() const
{
    // Each line break adds a carriage return, and each surrogate pair becomes one code point, so
    // one is taken off per low surrogate. "a\nb" with no pairs gives 3 + 1 - 0 = 4 characters:
    // "a\r\nb".
    const size_t breaks = line_starts_.size() - 1;
    size_t pairs = 0;
    if (has_surrogates_)
        pairs = static_cast<size_t>(
            std::count_if(text_.begin(), text_.end(), [](QChar ch) { return ch.isLowSurrogate(); }));
    const size_t size = static_cast<size_t>(text_.size()) + breaks - pairs;
    // The size is checked before anything is reserved.
    CheckTextLength(size);
    std::u32string text;
    text.reserve(size);
    AskForHugePages(text.data(), size * sizeof(char32_t));
    // Through a small buffer: resizing first would write the whole block twice.
    constexpr size_t kChunk = 4096;
    char32_t chunk[kChunk + 1];
    size_t used = 0;
    const QChar* const end = text_.constEnd();
    for (const QChar* s = text_.constBegin(); s != end; ++s) {
        const char16_t unit = s->unicode();
        if (unit == '\n') {
            chunk[used++] = U'\r';
            chunk[used++] = U'\n';
        } else if (QChar::isHighSurrogate(unit)) {
            // The text holds no surrogate without its partner.
            chunk[used++] = QChar::surrogateToUcs4(unit, (++s)->unicode());
        } else {
            chunk[used++] = unit;
        }
        // Flushing at kChunk - 1 always leaves room for the two characters a line feed writes.
        if (used >= kChunk - 1) {
            text.append(chunk, used);
            used = 0;
        }
    }
    text.append(chunk, used);
    return text;
}

void TextEditorWidget::Clear()
{
    ReplaceText(QString());
}

// Takes ownership of `text` and leaves the caller's string empty.
void TextEditorWidget::ReplaceText(QString&& text)
{
    text_ = std::move(text);
    text = QString();
    line_starts_.clear();
    // Asks for the old array back before the new one is reserved.
    line_starts_.shrink_to_fit();
    // A count the compiler vectorises, then one pass over what may be
    // hundreds of megabytes.
    const QChar* const units = text_.constData();
    const int size = static_cast<int>(text_.size());
    size_t breaks = 0;
    for (int i = 0; i < size; ++i)
        breaks += units[i].unicode() == '\n';
    // The first pass counted the breaks, so the starts fit exactly.
    line_starts_.reserve(breaks + 1);
    line_starts_.push_back(0);
    widest_cells_ = 0;
    int64_t tabs = 0;
    bool surrogates = false;
    for (int i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (unit == '\t') {
            ++tabs;
        } else if (unit == '\n') {
            // A line's cell estimate is its units plus kTabColumns - 1 for each tab.
            widest_cells_ = std::max(widest_cells_, i - line_starts_.back() + (kTabColumns - 1) * tabs);
            tabs = 0;
            line_starts_.push_back(i + 1);
        }
        surrogates |= QChar::isSurrogate(unit);
    }
    // The last line has no line feed after it, so it is measured here.
    widest_cells_ = std::max(widest_cells_, size - line_starts_.back() + (kTabColumns - 1) * tabs);
    has_surrogates_ = surrogates;
    history_.Clear();
    cells_.Clear();
    // Block 0 has no pairs before it; later blocks are counted on demand by Offset.
    pairs_before_block_.assign(1, 0);
    edited_line_ = EditedLine{};
    // Caret and anchor go to the text start, the column goal is dropped and the measured pixel
    // width is reset, so nothing refers into the old text.
    caret_ = anchor_ = Position();
    goal_x_ = -1;
    widest_pixels_ = 0;
    verticalScrollBar()->setValue(0);
    ScrollToX(0);
    TextChanged();
}

QStringView TextEditorWidget::GetLine(int line) const
{
    // A line ends one unit before the next line's start, leaving its line feed out. The last line
    // runs to the end of the text.
    const int start = line_starts_[static_cast<size_t>(line)];
    const int end =
        line + 1 < GetLineCount() ? line_starts_[static_cast<size_t>(line) + 1] - 1 : static_cast<int>(text_.size());
    return QStringView(text_).mid(start, end - start);
}

int TextEditorWidget::LineLength(int line) const
{
    return static_cast<int>(GetLine(line).size());
}

int TextEditorWidget::IndexOf(Position at) const
{
    return line_starts_[static_cast<size_t>(at.line)] + at.column;
}

int TextEditorWidget::LineAt(int index) const
{
    return static_cast<int>(std::upper_bound(line_starts_.begin(), line_starts_.end(), index) - line_starts_.begin()) -
           1;
}

TextEditorWidget::Position TextEditorWidget::PositionOf(int index) const
{
    const int line = LineAt(index);
    return Position{line, index - line_starts_[static_cast<size_t>(line)]};
}

// --- Selection --------------------------------------------------------------

void TextEditorWidget::SelectAll()
{
    // The anchor goes to the text start, and the caret is extended to the end.
    anchor_ = Position();
    MoveCaret(Position{GetLineCount() - 1, LineLength(GetLineCount() - 1)}, true);
}

QString TextEditorWidget::GetSelectedText() const
{
    const int start = IndexOf(SelectionStart());
    return text_.mid(start, IndexOf(SelectionEnd()) - start);
}

int TextEditorWidget::GetSelectionStart() const
{
    return Offset(SelectionStart());
}

int TextEditorWidget::GetSelectionEnd() const
{
    return Offset(SelectionEnd());
}

int TextEditorWidget::GetCaret() const
{
    return Offset(caret_);
}

// Converts a position to code points by taking from its unit index the low surrogates before it.
// pairs_before_block_[b] holds that count for the first b × kPairBlock units and is extended only
// up to the block needed; the rest is counted inside that one block. In units [high, low, 'x'],
// index 2 gives offset 1.
int TextEditorWidget::Offset(Position at) const
{
    const int index = IndexOf(at);
    if (!has_surrogates_)
        return index;
    const auto seconds = [&](int from, int to) {
        int count = 0;
        for (int i = from; i < to; ++i)
            count += QChar::isLowSurrogate(text_[i].unicode());
        return count;
    };
    // Counted a block at a time, so that asking again costs one block at most.
    const size_t block = static_cast<size_t>(index / kPairBlock);
    // Every block counted here lies wholly before index, so the count never reads past the text.
    while (pairs_before_block_.size() <= block) {
        const int start = static_cast<int>(pairs_before_block_.size() - 1) * kPairBlock;
        pairs_before_block_.push_back(pairs_before_block_.back() + seconds(start, start + kPairBlock));
    }
    const int start = static_cast<int>(block) * kPairBlock;
    return index - pairs_before_block_[block] - seconds(start, index);
}

// --- Editing ----------------------------------------------------------------

void TextEditorWidget::Insert(QStringView text)
{
    // Insert and Type differ only in the typed flag, which lets typing join the previous undo
    // step.
    Apply(SelectionStart(), SelectionEnd(), text, false);
}

void TextEditorWidget::Type(QStringView text)
{
    Apply(SelectionStart(), SelectionEnd(), text, true);
}

void TextEditorWidget::Remove(Position from, Position to)
{
    Apply(from, to, QStringView(), false);
}

// Filters the text and replaces the range from `from` to `to` with it, then puts the caret, with
// no selection, after the inserted text. Pasted, typed and input-method text therefore all keep
// the same characters.
void TextEditorWidget::Apply(Position from, Position to, QStringView text, bool typed)
{
    const int at = IndexOf(from);
    const int count = IndexOf(to) - at;
    QString kept = KeptCopy(text);
    // An edit that changes nothing leaves the history and the view alone.
    if (count == 0 && kept.isEmpty())
        return;
    // Cutting the text to fit would lose part of it without a word.
    if (kept.size() > max_units_ - (text_.size() - count)) {
        QApplication::beep();
        return;
    }
    // Typing on at the end of what was typed before stays one step to undo.
    const bool joined = typed && count == 0 && !kept.contains(QLatin1Char('\n')) && history_.JoinTyped(at, kept);
    if (!joined) {
        // When the history will not keep a step this size, it is cleared instead, so undo never
        // runs against text it did not record.
        if (history_.Keeps(count, kept.size()))
            history_.Add(
                EditHistory::Step{at, CopyOf(QStringView(text_).mid(at, count)), kept, caret_, anchor_, typed});
        else
            history_.Clear();
    }
    Replace(at, count, kept);
    // Set only after Replace, because PositionOf reads the updated line starts.
    caret_ = anchor_ = PositionOf(at + static_cast<int>(kept.size()));
    goal_x_ = -1;
    TextChanged();
}

// Replaces count units at `at` with `kept`, which is already filtered, and keeps every index into
// the text in step. The cache updates and the edited-line delta are taken from the old text and
// line starts, so they must come before ReplaceUnits. Undo and Redo call this directly, so it
// records no history.
void TextEditorWidget::Replace(int at, int count, const QString& kept)
{
    const int first_line = LineAt(at);
    const int last_line = LineAt(at + count);
    const bool lines_moved = last_line != first_line || kept.contains(QLatin1Char('\n'));
    cells_.Changed(first_line, at - line_starts_[static_cast<size_t>(first_line)], lines_moved);
    // Pair counts from the edited block on are dropped, because the units after `at` have moved.
    pairs_before_block_.resize(std::min(pairs_before_block_.size(), static_cast<size_t>(at / kPairBlock) + 1));
    // Keys typed on one line count only what they change of it: a whole long
    // line would be counted again for every key.
    if (!lines_moved && edited_line_.line == first_line)
        edited_line_.cells += LineCells::CellsAtMost(kept) - LineCells::CellsAtMost(QStringView(text_).mid(at, count));
    else
        edited_line_ = EditedLine{};
    // A paste over the whole text shares its block instead of copying it.
    if (at == 0 && count == text_.size())
        text_ = kept;
    else
        ReplaceUnits(text_, at, count, kept);
    // Takes out the starts of the lines the removed range joined, moves later starts by the change
    // in size, and adds a start after each inserted line feed. With starts {0, 4, 9} in
    // "abc\ndefg\nhi", replacing 4 units at 2 with "X" removes the 4, shifts the 9 by -3 and gives
    // {0, 6} for "abXfg\nhi".
    line_starts_.erase(line_starts_.begin() + first_line + 1, line_starts_.begin() + last_line + 1);
    const int shift = static_cast<int>(kept.size()) - count;
    for (size_t i = static_cast<size_t>(first_line) + 1; i < line_starts_.size(); ++i)
        line_starts_[i] += shift;
    std::vector<int> new_starts;
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i] == QLatin1Char('\n'))
            new_starts.push_back(at + static_cast<int>(i) + 1);
    line_starts_.insert(line_starts_.begin() + first_line + 1, new_starts.begin(), new_starts.end());
    // When no line is being tracked and no lines were added, the edited line is measured once and
    // tracked from now on.
    if (edited_line_.line < 0 && new_starts.empty())
        edited_line_ = EditedLine{first_line, LineCells::CellsAtMost(GetLine(first_line))};
    // Edits only grow widest_cells_; TextChanged shrinks it again for short texts.
    if (edited_line_.line >= 0)
        widest_cells_ = std::max(widest_cells_, edited_line_.cells);
    else
        for (int line = first_line; line <= first_line + static_cast<int>(new_starts.size()); ++line)
            widest_cells_ = std::max(widest_cells_, LineCells::CellsAtMost(GetLine(line)));
    // The flag is only ever set here, never cleared, so Offset may count when no pairs are left.
    has_surrogates_ = has_surrogates_ || HasSurrogates(kept);
}

void TextEditorWidget::Undo()
{
    if (!history_.CanUndo())
        return;
    EditHistory::Step step = history_.TakeUndo();
    // Puts back what the step removed in place of what it inserted, and restores the caret and
    // anchor from before the step.
    Replace(step.at, static_cast<int>(step.inserted.size()), step.removed);
    caret_ = step.caret;
    anchor_ = step.anchor;
    goal_x_ = -1;
    TextChanged();
    // The step is handed back so it can be redone.
    history_.Undone(std::move(step));
}

void TextEditorWidget::Redo()
{
    if (!history_.CanRedo())
        return;
    EditHistory::Step step = history_.TakeRedo();
    Replace(step.at, static_cast<int>(step.removed.size()), step.inserted);
    // As after an edit, the caret goes after the inserted text with no selection.
    caret_ = anchor_ = PositionOf(step.at + static_cast<int>(step.inserted.size()));
    goal_x_ = -1;
    TextChanged();
    history_.Redone(std::move(step));
}

void TextEditorWidget::RemoveSelection()
{
    Remove(SelectionStart(), SelectionEnd());
}

// A selection is removed in preference to the given range.
void TextEditorWidget::RemoveSelectionOr(Position from, Position to)
{
    if (HasSelection())
        RemoveSelection();
    else
        Remove(from, to);
}

void TextEditorWidget::Copy() const
{
    // Cleared first, so copying with no selection leaves the clipboard empty.
    ClearClipboard();
    if (!HasSelection())
        return;
    // Straight from the lines to bytes, with no String on the way whose size
    // limit a copy could hit.
    const int start = IndexOf(SelectionStart());
    AppendClipboardUtf8(ToUtf8Bytes(QStringView(text_).mid(start, IndexOf(SelectionEnd()) - start)));
}

void TextEditorWidget::Cut()
{
    // Copies before removing, because removing drops the selection.
    Copy();
    RemoveSelection();
}

void TextEditorWidget::Paste()
{
    QString text;
    // Goes through Insert, so a paste is its own undo step and its text is filtered like any
    // other.
    if (ReadClipboardText(text))
        Insert(text);
}

void TextEditorWidget::TextChanged()
{
    // Short texts are measured again, so the scroll range also shrinks.
    if (line_starts_.size() < 10000 && text_.size() < (1 << 20)) {
        // Below 10000 lines and 2^20 units, every line is measured again and the pixel width is
        // reset for painting to measure anew. Larger texts keep their estimate, which only grows.
        widest_cells_ = 0;
        for (int line = 0; line < GetLineCount(); ++line)
            widest_cells_ = std::max(widest_cells_, LineCells::CellsAtMost(GetLine(line)));
        widest_pixels_ = 0;
    }
    // The scroll ranges are updated before the caret is scrolled to, so ScrollToX clamps against
    // the new width.
    UpdateScrollBars();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

// --- Caret movement ---------------------------------------------------------

TextEditorWidget::Position TextEditorWidget::PrevChar(Position at) const
{
    // At a line's start the caret moves to the end of the previous line, crossing its line feed;
    // at the text's start it stays put.
    if (at.column == 0)
        return at.line == 0 ? at : Position{at.line - 1, LineLength(at.line - 1)};
    const QStringView line = GetLine(at.line);
    // Steps back over a surrogate pair whole.
    const bool pair = at.column >= 2 && line[at.column - 1].isLowSurrogate() && line[at.column - 2].isHighSurrogate();
    return Position{at.line, at.column - (pair ? 2 : 1)};
}

TextEditorWidget::Position TextEditorWidget::NextChar(Position at) const
{
    // At a line's end the caret moves to the next line's start; at the text's end it stays put.
    const QStringView line = GetLine(at.line);
    if (at.column >= line.size())
        return at.line + 1 == GetLineCount() ? at : Position{at.line + 1, 0};
    const bool pair =
        at.column + 1 < line.size() && line[at.column].isHighSurrogate() && line[at.column + 1].isLowSurrogate();
    return Position{at.line, at.column + (pair ? 2 : 1)};
}

// Skips non-word characters back, then word characters. In "foo bar", column 7 gives 4, and column
// 4 gives 0. At column 0 it crosses to the previous line's end.
TextEditorWidget::Position TextEditorWidget::PrevWordStart(Position at) const
{
    if (at.column == 0)
        return PrevChar(at);
    const QStringView line = GetLine(at.line);
    int column = at.column;
    while (column > 0 && !IsWordChar(line[column - 1]))
        --column;
    while (column > 0 && IsWordChar(line[column - 1]))
        --column;
    return Position{at.line, column};
}

// Skips word characters, then non-word characters, so it stops at the next word's start or at the
// line's end. In "foo bar", column 0 gives 4.
TextEditorWidget::Position TextEditorWidget::NextWordEnd(Position at) const
{
    const QStringView line = GetLine(at.line);
    if (at.column >= line.size())
        return NextChar(at);
    int column = at.column;
    while (column < line.size() && IsWordChar(line[column]))
        ++column;
    while (column < line.size() && !IsWordChar(line[column]))
        ++column;
    return Position{at.line, column};
}

TextEditorWidget::Position TextEditorWidget::Clamped(Position at) const
{
    at.line = std::clamp(at.line, 0, GetLineCount() - 1);
    at.column = std::clamp(at.column, 0, LineLength(at.line));
    return at;
}

// Vertical motions land at the column nearest goal_x_. A page is the visible rows less one, so one
// line stays in view. A motion past the first or last line goes to the text's start or end.
TextEditorWidget::Position TextEditorWidget::Moved(Position from, Motion motion) const
{
    const int last = GetLineCount() - 1;
    const int page = std::max(1, VisibleLineCount() - 1);
    const auto at_goal = [&](int line) {
        if (line < 0)
            return Position{0, 0};
        if (line > last)
            return Position{last, LineLength(last)};
        return Position{line, ColumnNearX(line, goal_x_)};
    };
    switch (motion) {
        case Motion::CHAR_LEFT:
            return PrevChar(from);
        case Motion::CHAR_RIGHT:
            return NextChar(from);
        case Motion::WORD_LEFT:
            return PrevWordStart(from);
        case Motion::WORD_RIGHT:
            return NextWordEnd(from);
        case Motion::LINE_UP:
            return at_goal(from.line - 1);
        case Motion::LINE_DOWN:
            return at_goal(from.line + 1);
        case Motion::PAGE_UP:
            return at_goal(from.line == 0 ? -1 : std::max(0, from.line - page));
        case Motion::PAGE_DOWN:
            return at_goal(from.line == last ? last + 1 : std::min(last, from.line + page));
        case Motion::LINE_START:
            return Position{from.line, 0};
        case Motion::LINE_END:
            return Position{from.line, LineLength(from.line)};
        case Motion::TEXT_START:
            return Position{0, 0};
        case Motion::TEXT_END:
            return Position{last, LineLength(last)};
    }
    return from;
}

// Moves the caret, clamped into the text. With `extend` the anchor stays, which grows the
// selection. keep_goal_x keeps the column goal, so a run of vertical moves returns to its column
// after passing short lines.
void TextEditorWidget::MoveCaret(Position to, bool extend, bool keep_goal_x)
{
    caret_ = Clamped(to);
    if (!extend)
        anchor_ = caret_;
    if (!keep_goal_x)
        goal_x_ = -1;
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

void TextEditorWidget::SelectWordAt(Position at)
{
    const QStringView line = GetLine(at.line);
    int start = at.column;
    int end = at.column;
    // On a word character the selection grows both ways to the word's edges. On any other
    // character it covers that one character, keeping a pair whole. At a line's end it is empty at
    // the caret.
    if (end < line.size() && IsWordChar(line[end])) {
        while (start > 0 && IsWordChar(line[start - 1]))
            --start;
        while (end < line.size() && IsWordChar(line[end]))
            ++end;
    } else if (end < line.size()) {
        end = NextChar(at).column;
    }
    anchor_ = Position{at.line, start};
    MoveCaret(Position{at.line, end}, true);
}

// --- Keys -------------------------------------------------------------------

bool TextEditorWidget::IsTypedText(const QKeyEvent* event)
{
    // Ctrl without Alt marks a command, not text.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // AltGr arrives as Ctrl+Alt on some systems.
    const bool command = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    return !command && HasKeptChar(event->text());
}

// The standard sequences are tested in this order before the raw keys, so a Backspace with Ctrl or
// Alt is left to DeleteStartOfWord.
bool TextEditorWidget::HandleEditKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Redo)) {
        Redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        // Copy and cut act only on a selection, so the key never empties the clipboard.
        if (HasSelection())
            Copy();
    } else if (event->matches(QKeySequence::Cut)) {
        if (HasSelection())
            Cut();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        RemoveSelectionOr(PrevWordStart(caret_), caret_);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        RemoveSelectionOr(caret_, NextWordEnd(caret_));
    } else if (key == Qt::Key_Backspace && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        RemoveSelectionOr(PrevChar(caret_), caret_);
    } else if (event->matches(QKeySequence::Delete)) {
        RemoveSelectionOr(caret_, NextChar(caret_));
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
               !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // Inserted, not typed, so each line break is a step of its own; typing does not join
        // across line feeds either.
        Insert(u"\n");
    } else if (key == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        // Typed, so tabs join the surrounding typing in one undo step.
        Type(u"\t");
    } else {
        return false;
    }
    return true;
}

bool TextEditorWidget::HandleMotionKey(QKeyEvent* event)
{
    struct Binding {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Motion motion;
    };
    static constexpr Binding kBindings[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::CHAR_LEFT},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::CHAR_RIGHT},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::WORD_LEFT},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::WORD_RIGHT},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::LINE_UP},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::LINE_DOWN},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PAGE_UP},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::PAGE_DOWN},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::LINE_START},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::LINE_END},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::TEXT_START},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::TEXT_END},
    };
    for (const Binding& binding : kBindings) {
        // The selecting sequence is tested first; when it does not match and the plain one does
        // not either, the next binding is tried.
        const bool extend = event->matches(binding.select);
        if (!extend && !event->matches(binding.move))
            continue;
        const Motion motion = binding.motion;
        // A plain left or right with a selection collapses it to its nearer edge.
        if (!extend && HasSelection() && (motion == Motion::CHAR_LEFT || motion == Motion::CHAR_RIGHT)) {
            MoveCaret(motion == Motion::CHAR_LEFT ? SelectionStart() : SelectionEnd(), false);
            return true;
        }
        const bool vertical = motion == Motion::LINE_UP || motion == Motion::LINE_DOWN || motion == Motion::PAGE_UP ||
                              motion == Motion::PAGE_DOWN;
        // The goal is taken from the caret on the first vertical move and kept while vertical
        // moves follow.
        if (vertical && goal_x_ < 0)
            goal_x_ = XOf(caret_);
        const Position to = Moved(caret_, motion);
        // A page key moves the view with the caret, so the caret keeps its row.
        if (motion == Motion::PAGE_UP || motion == Motion::PAGE_DOWN)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + (to.line - caret_.line));
        MoveCaret(to, extend, vertical);
        return true;
    }
    return false;
}

bool TextEditorWidget::event(QEvent* event)
{
    // Handles Ctrl+Tab and plain Tab here, before the scroll area's base event handling acts on
    // them.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Accepting the override sends keys the editor acts on to keyPressEvent instead of to
        // application shortcuts.
        if (event->type() == QEvent::ShortcutOverride) {
            // Keys the editor acts on are not anybody's shortcut while it has the focus.
            if (IsTypedText(key) || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
                key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
                key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                event->accept();
                return true;
            }
        } else if (tab && ctrl) {
            // Tab itself types a tab, so Ctrl+Tab leaves the editor.
            const bool backward = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!backward);
            return true;
        } else if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
            // Plain Tab goes straight to keyPressEvent, so the base class does not take it to move
            // focus. Shift+Tab still falls through to the base class.
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextEditorWidget::keyPressEvent(QKeyEvent* event)
{
    if (HandleEditKey(event) || HandleMotionKey(event)) {
        event->accept();
    } else if (IsTypedText(event)) {
        Type(event->text());
        event->accept();
    } else {
        // Ignored keys pass on to the parent.
        event->ignore();
    }
}

// Only committed text is taken, and only when it holds a kept character. Pre-edit text is not
// shown.
void TextEditorWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (HasKeptChar(event->commitString()))
        Type(event->commitString());
    event->accept();
}

// Positions are reported relative to the window from SurroundingColumns, not to the whole line.
QVariant TextEditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImHints:
            return static_cast<int>(Qt::ImhMultiLine);
        case Qt::ImFont:
            return font();
        case Qt::ImCursorRectangle: {
            // A caret whose row is out of view is reported just above or just below the viewport.
            const int y =
                RowTop(caret_.line).value_or(caret_.line < FirstVisibleLine() ? -LineHeight() : viewport()->height());
            const int64_t x = kMargin + XOf(caret_) - scroll_x_;
            // Clamped so a caret scrolled out sideways is reported at the viewport's edge.
            const int shown_x = static_cast<int>(std::clamp<int64_t>(x, -kMargin, viewport()->width()));
            // Shifted by the viewport's position into widget coordinates.
            return QRect(QPoint(shown_x, y) + viewport()->pos(), QSize(kCaretWidth, LineHeight()));
        }
        case Qt::ImSurroundingText: {
            const auto [from, to] = SurroundingColumns();
            return GetLine(caret_.line).mid(from, to - from).toString();
        }
        case Qt::ImCursorPosition:
            return caret_.column - SurroundingColumns().first;
        case Qt::ImAnchorPosition: {
            const auto [from, to] = SurroundingColumns();
            return (anchor_.line == caret_.line ? std::clamp(anchor_.column, from, to) : caret_.column) - from;
        }
        case Qt::ImCurrentSelection: {
            // A selection spanning lines is not described to the input method.
            if (anchor_.line != caret_.line)
                return QString();
            const auto [from, to] = SurroundingColumns();
            const int start = std::clamp(std::min(anchor_.column, caret_.column), from, to);
            const int end = std::clamp(std::max(anchor_.column, caret_.column), from, to);
            return GetLine(caret_.line).mid(start, end - start).toString();
        }
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

std::pair<int, int> TextEditorWidget::SurroundingColumns() const
{
    const QStringView line = GetLine(caret_.line);
    // The window reaches kSurroundingUnits each side of the caret. With the caret at 5000 in a
    // 10000-unit line it is 3976 to 6024, widened by one at either end that would split a pair.
    int from = std::max(0, caret_.column - kSurroundingUnits);
    int to = static_cast<int>(std::min<qsizetype>(line.size(), qsizetype{caret_.column} + kSurroundingUnits));
    // Neither end splits a surrogate pair.
    if (from > 0 && line[from].isLowSurrogate())
        --from;
    if (to < line.size() && line[to].isLowSurrogate())
        ++to;
    return {from, to};
}

// --- Mouse ------------------------------------------------------------------

void TextEditorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Shift+click extends the selection from the anchor.
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the left button extends the selection from the press.
    if (event->buttons() & Qt::LeftButton)
        MoveCaret(PositionAt(event->position().toPoint()), true);
}

void TextEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button's release is accepted; others pass on.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TextEditorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectWordAt(PositionAt(event->position().toPoint()));
}

// --- Focus and caret --------------------------------------------------------

void TextEditorWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Restarting the blink shows the caret at once.
    RestartBlink();
    viewport()->update();
}

void TextEditorWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Without focus the caret is not drawn, so no blinking is needed.
    blink_.stop();
    viewport()->update();
}

// Each phase lasts half the flash time, and the caret starts visible, so it shows at once after an
// edit or a move. With no focus or no positive flash time, the timer is stopped and the caret
// stays in its shown phase.
void TextEditorWidget::RestartBlink()
{
    caret_shown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void TextEditorWidget::timerEvent(QTimerEvent* event)
{
    // Other timers go to the base class.
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caret_shown_ = !caret_shown_;
    // Only the caret's row is repainted, and only when it is in view.
    if (const std::optional<int> y = RowTop(caret_.line))
        viewport()->update(QRect(0, *y, viewport()->width(), LineHeight()));
}

void TextEditorWidget::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font invalidates every measured pixel width, so the scroll range is rebuilt and the
    // view repainted.
    if (event->type() == QEvent::FontChange) {
        widest_pixels_ = 0;
        UpdateScrollBars();
        viewport()->update();
    }
}

}  // namespace Upp
