#include "TextEditorWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <CtrlCore/Clipboard.h>
#include <CtrlCore/QtText.h>

namespace Upp {

namespace {

constexpr int kTabColumns = 8;
// Room left of the text, so the caret at a line's start shows.
constexpr int kMargin = 3;
constexpr int kCaretWidth = 1;
// Positions are ints, as the editor's callers take them.
constexpr qsizetype kMaxUnits = std::numeric_limits<int>::max() - 1;

bool Kept(char32_t ch)
{
    return ch >= 0x20 || ch == '\t';
}

// Filling a fresh block of tens of megabytes costs mostly page faults; with
// huge pages there are some hundred times fewer. Call before the first write.
void PreferHugePages(const void* block, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

// The kept characters of `text`, line feeds included, as UTF-16, cut after
// `limit` units; code points that UTF-16 cannot carry become U+FFFD.
QString KeptText(std::u32string_view text, qsizetype limit)
{
    QString kept(std::min(static_cast<qsizetype>(text.size()) * 2, limit), Qt::Uninitialized);
    QChar* const begin = kept.data();
    PreferHugePages(begin, static_cast<size_t>(kept.size()) * sizeof(QChar));
    QChar* const end = begin + kept.size();
    QChar* out = begin;
    for (char32_t ch : text) {
        if (ch != '\n' && !Kept(ch))
            continue;
        if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            ch = QChar::ReplacementCharacter;
        if (end - out < (ch >= 0x10000 ? 2 : 1))
            break;
        out = AppendUtf16(out, ch);
    }
    // Shrinking keeps the block; its untouched tail never takes up memory.
    kept.resize(out - begin);
    return kept;
}

// The same in place; a surrogate without its partner becomes U+FFFD.
void KeepInPlace(QString& text, qsizetype limit)
{
    QChar* const chars = text.data();
    const qsizetype size = text.size();
    qsizetype out = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = chars[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1].unicode())) {
            if (limit - out < 2)
                break;
            chars[out++] = chars[i];
            chars[out++] = chars[++i];
        } else if (unit == '\n' || Kept(unit)) {
            if (limit - out < 1)
                break;
            chars[out++] = QChar::isSurrogate(unit) ? QChar(QChar::ReplacementCharacter) : chars[i];
        }
    }
    text.truncate(out);
}

bool HasKeptChar(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return Kept(ch.unicode()) || ch == QLatin1Char('\n'); });
}

// Columns the line takes, a tab counted as a full tab stop.
int WidthInChars(QStringView line)
{
    return static_cast<int>(line.size() + (kTabColumns - 1) * line.count(QLatin1Char('\t')));
}

bool HasSurrogates(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isSurrogate(); });
}

bool IsWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate() || ch == QLatin1Char('_');
}

}  // namespace

TextEditorWidget::TextEditorWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A fixed-width font, so that tab stops fall on columns and a tab never
    // shrinks to nothing after a code that happens to end near a stop.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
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
    ReplaceText(KeptText(text, kMaxUnits));
}

void TextEditorWidget::SetText(QStringView text)
{
    SetText(text.toString());
}

void TextEditorWidget::SetText(QString&& text)
{
    KeepInPlace(text, kMaxUnits);
    ReplaceText(std::move(text));
}

std::u32string TextEditorWidget::GetText() const
{
    const size_t breaks = line_starts_.size() - 1;
    size_t pairs = 0;
    if (has_surrogates_)
        pairs = static_cast<size_t>(
            std::count_if(text_.begin(), text_.end(), [](QChar ch) { return ch.isLowSurrogate(); }));
    const size_t size = static_cast<size_t>(text_.size()) + breaks - pairs;
    std::u32string text;
    text.reserve(size);
    PreferHugePages(text.data(), size * sizeof(char32_t));
    text.resize(size);
    char32_t* out = text.data();
    const QChar* const end = text_.constEnd();
    for (const QChar* s = text_.constBegin(); s != end; ++s) {
        const char16_t unit = s->unicode();
        if (unit == '\n') {
            *out++ = U'\r';
            *out++ = U'\n';
        } else if (QChar::isHighSurrogate(unit)) {
            // The text holds no surrogate without its partner.
            *out++ = QChar::surrogateToUcs4(unit, (++s)->unicode());
        } else {
            *out++ = unit;
        }
    }
    return text;
}

void TextEditorWidget::Clear()
{
    ReplaceText(QString());
}

void TextEditorWidget::ReplaceText(QString&& text)
{
    text_ = std::move(text);
    text = QString();
    line_starts_.clear();
    line_starts_.shrink_to_fit();
    line_starts_.reserve(static_cast<size_t>(text_.count(QLatin1Char('\n'))) + 1);
    line_starts_.push_back(0);
    widest_chars_ = 0;
    int tabs = 0;
    for (int i = 0; i < text_.size(); ++i) {
        const char16_t unit = text_[i].unicode();
        if (unit == '\t') {
            ++tabs;
        } else if (unit == '\n') {
            widest_chars_ = std::max(widest_chars_, i - line_starts_.back() + (kTabColumns - 1) * tabs);
            tabs = 0;
            line_starts_.push_back(i + 1);
        }
    }
    widest_chars_ = std::max(widest_chars_, WidthInChars(GetLine(GetLineCount() - 1)));
    has_surrogates_ = HasSurrogates(text_);
    undo_.clear();
    redo_.clear();
    caret_ = anchor_ = Position();
    goal_x_ = -1;
    widest_pixels_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    TextChanged();
}

QStringView TextEditorWidget::GetLine(int line) const
{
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

int TextEditorWidget::Offset(Position at) const
{
    const int index = IndexOf(at);
    if (!has_surrogates_)
        return index;
    const QStringView before = QStringView(text_).left(index);
    return index -
           static_cast<int>(std::count_if(before.begin(), before.end(), [](QChar ch) { return ch.isLowSurrogate(); }));
}

// --- Editing ----------------------------------------------------------------

void TextEditorWidget::Insert(QStringView text)
{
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

void TextEditorWidget::Apply(Position from, Position to, QStringView text, bool typed)
{
    const int at = IndexOf(from);
    const int count = IndexOf(to) - at;
    QString kept = text.toString();
    KeepInPlace(kept, kMaxUnits - text_.size() + count);
    if (count == 0 && kept.isEmpty())
        return;
    redo_.clear();
    // Typing on at the end of what was typed before stays one step to undo.
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    if (typed && count == 0 && last && last->typed && last->at + last->inserted.size() == at &&
        !kept.contains(QLatin1Char('\n')))
        last->inserted += kept;
    else
        undo_.push_back(Change{at, text_.mid(at, count), kept, caret_, anchor_, typed});
    Replace(at, count, kept);
    caret_ = anchor_ = PositionOf(at + static_cast<int>(kept.size()));
    goal_x_ = -1;
    TextChanged();
}

void TextEditorWidget::Replace(int at, int count, QStringView kept)
{
    const int first_line = LineAt(at);
    const int last_line = LineAt(at + count);
    text_.replace(at, count, kept.constData(), kept.size());
    line_starts_.erase(line_starts_.begin() + first_line + 1, line_starts_.begin() + last_line + 1);
    const int shift = static_cast<int>(kept.size()) - count;
    for (size_t i = static_cast<size_t>(first_line) + 1; i < line_starts_.size(); ++i)
        line_starts_[i] += shift;
    std::vector<int> new_starts;
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i] == QLatin1Char('\n'))
            new_starts.push_back(at + static_cast<int>(i) + 1);
    line_starts_.insert(line_starts_.begin() + first_line + 1, new_starts.begin(), new_starts.end());
    for (int line = first_line; line <= first_line + static_cast<int>(new_starts.size()); ++line)
        widest_chars_ = std::max(widest_chars_, WidthInChars(GetLine(line)));
    has_surrogates_ = has_surrogates_ || HasSurrogates(kept);
}

void TextEditorWidget::Undo()
{
    if (undo_.empty())
        return;
    Change change = std::move(undo_.back());
    undo_.pop_back();
    Replace(change.at, static_cast<int>(change.inserted.size()), change.removed);
    caret_ = change.caret;
    anchor_ = change.anchor;
    goal_x_ = -1;
    TextChanged();
    change.typed = false;
    redo_.push_back(std::move(change));
}

void TextEditorWidget::Redo()
{
    if (redo_.empty())
        return;
    Change change = std::move(redo_.back());
    redo_.pop_back();
    Replace(change.at, static_cast<int>(change.removed.size()), change.inserted);
    caret_ = anchor_ = PositionOf(change.at + static_cast<int>(change.inserted.size()));
    goal_x_ = -1;
    TextChanged();
    undo_.push_back(std::move(change));
}

void TextEditorWidget::RemoveSelection()
{
    Remove(SelectionStart(), SelectionEnd());
}

void TextEditorWidget::RemoveSelectionOr(Position from, Position to)
{
    if (HasSelection())
        RemoveSelection();
    else
        Remove(from, to);
}

void TextEditorWidget::Copy() const
{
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
    Copy();
    RemoveSelection();
}

void TextEditorWidget::Paste()
{
    QString text;
    if (ReadClipboardText(text))
        Insert(text);
}

void TextEditorWidget::TextChanged()
{
    // Short texts are measured again, so the scroll range also shrinks.
    if (line_starts_.size() < 10000) {
        widest_chars_ = 0;
        for (int line = 0; line < GetLineCount(); ++line)
            widest_chars_ = std::max(widest_chars_, WidthInChars(GetLine(line)));
        widest_pixels_ = 0;
    }
    UpdateScrollBars();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

// --- Caret movement ---------------------------------------------------------

TextEditorWidget::Position TextEditorWidget::PrevChar(Position at) const
{
    if (at.column == 0)
        return at.line == 0 ? at : Position{at.line - 1, LineLength(at.line - 1)};
    const QStringView line = GetLine(at.line);
    const bool pair = at.column >= 2 && line[at.column - 1].isLowSurrogate() && line[at.column - 2].isHighSurrogate();
    return Position{at.line, at.column - (pair ? 2 : 1)};
}

TextEditorWidget::Position TextEditorWidget::NextChar(Position at) const
{
    const QStringView line = GetLine(at.line);
    if (at.column >= line.size())
        return at.line + 1 == GetLineCount() ? at : Position{at.line + 1, 0};
    const bool pair =
        at.column + 1 < line.size() && line[at.column].isHighSurrogate() && line[at.column + 1].isLowSurrogate();
    return Position{at.line, at.column + (pair ? 2 : 1)};
}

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

TextEditorWidget::Position TextEditorWidget::Moved(Position from, Motion motion) const
{
    const int last = GetLineCount() - 1;
    const int page = std::max(1, VisibleLineCount() - 1);
    const auto at_goal = [&](int line) {
        if (line < 0)
            return Position{0, 0};
        if (line > last)
            return Position{last, LineLength(last)};
        QTextLayout layout;
        LayOut(line, layout);
        return Position{line, layout.lineAt(0).xToCursor(goal_x_)};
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
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // AltGr arrives as Ctrl+Alt on some systems.
    const bool command = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    return !command && HasKeptChar(event->text());
}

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
        Insert(u"\n");
    } else if (key == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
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
        const bool extend = event->matches(binding.select);
        if (!extend && !event->matches(binding.move))
            continue;
        const Motion motion = binding.motion;
        if (!extend && HasSelection() && (motion == Motion::CHAR_LEFT || motion == Motion::CHAR_RIGHT)) {
            MoveCaret(motion == Motion::CHAR_LEFT ? SelectionStart() : SelectionEnd(), false);
            return true;
        }
        const bool vertical = motion == Motion::LINE_UP || motion == Motion::LINE_DOWN || motion == Motion::PAGE_UP ||
                              motion == Motion::PAGE_DOWN;
        if (vertical && goal_x_ < 0)
            goal_x_ = XOf(caret_);
        const Position to = Moved(caret_, motion);
        // A page key moves the view with the caret, so the caret keeps its row.
        if (motion == Motion::PAGE_UP || motion == Motion::PAGE_DOWN)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + to.line - caret_.line);
        MoveCaret(to, extend, vertical);
        return true;
    }
    return false;
}

bool TextEditorWidget::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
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
        event->ignore();
    }
}

void TextEditorWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (HasKeptChar(event->commitString()))
        Type(event->commitString());
    event->accept();
}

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
            const int y = (caret_.line - FirstVisibleLine()) * LineHeight();
            const int x = kMargin + XOf(caret_) - horizontalScrollBar()->value();
            return QRect(QPoint(x, y) + viewport()->pos(), QSize(kCaretWidth, LineHeight()));
        }
        case Qt::ImSurroundingText:
            return GetLine(caret_.line).toString();
        case Qt::ImCursorPosition:
            return caret_.column;
        case Qt::ImAnchorPosition:
            return anchor_.line == caret_.line ? anchor_.column : caret_.column;
        case Qt::ImCurrentSelection:
            return anchor_.line == caret_.line ? GetSelectedText() : QString();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// --- Mouse ------------------------------------------------------------------

void TextEditorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        MoveCaret(PositionAt(event->position().toPoint()), true);
}

void TextEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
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
    RestartBlink();
    viewport()->update();
}

void TextEditorWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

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
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caret_shown_ = !caret_shown_;
    const int y = (caret_.line - FirstVisibleLine()) * LineHeight();
    viewport()->update(QRect(0, y, viewport()->width(), LineHeight()));
}

void TextEditorWidget::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        widest_pixels_ = 0;
        UpdateScrollBars();
        viewport()->update();
    }
}

// --- Geometry and painting --------------------------------------------------

void TextEditorWidget::LayOut(int line, QTextLayout& layout) const
{
    QString text = GetLine(line).toString();
    // Either separator would end the laid-out line early.
    text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(kTabColumns * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine text_line = layout.createLine();
    if (text_line.isValid())
        text_line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

int TextEditorWidget::XOf(Position at) const
{
    QTextLayout layout;
    LayOut(at.line, layout);
    return qRound(layout.lineAt(0).cursorToX(at.column));
}

TextEditorWidget::Position TextEditorWidget::PositionAt(QPoint point) const
{
    const int row = point.y() >= 0 ? point.y() / LineHeight() : -1;
    const int line = std::clamp(FirstVisibleLine() + row, 0, GetLineCount() - 1);
    QTextLayout layout;
    LayOut(line, layout);
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    return Clamped(Position{line, layout.lineAt(0).xToCursor(x)});
}

int TextEditorWidget::LineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int TextEditorWidget::VisibleLineCount() const
{
    return std::max(1, viewport()->height() / LineHeight());
}

int TextEditorWidget::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TextEditorWidget::UpdateScrollBars()
{
    const int visible = VisibleLineCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, GetLineCount() - visible));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    const int text_width =
        std::max(widest_chars_ * fontMetrics().averageCharWidth(), widest_pixels_) + 2 * kMargin + kCaretWidth;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, text_width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

void TextEditorWidget::EnsureCaretVisible()
{
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLineCount();
    if (caret_.line < vertical->value())
        vertical->setValue(caret_.line);
    else if (caret_.line >= vertical->value() + visible)
        vertical->setValue(caret_.line - visible + 1);

    const int x = XOf(caret_);
    if (x > widest_pixels_) {
        widest_pixels_ = x;
        UpdateScrollBars();
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const int room = viewport()->width() - 2 * kMargin - kCaretWidth;
    if (x < horizontal->value())
        horizontal->setValue(x - room / 4);
    else if (x > horizontal->value() + room)
        horizontal->setValue(x - room + room / 4);
}

void TextEditorWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TextEditorWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TextEditorWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& colors = palette();
    painter.setPen(colors.color(QPalette::Text));
    const int height = LineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const Position start = SelectionStart();
    const Position end = SelectionEnd();
    const int break_width = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int first = FirstVisibleLine() + event->rect().top() / height;
    const int widest_before = widest_pixels_;
    for (int line = first, y = (first - FirstVisibleLine()) * height;
         line < GetLineCount() && y < event->rect().bottom() + 1; ++line, y += height) {
        QTextLayout layout;
        LayOut(line, layout);
        QList<QTextLayout::FormatRange> selection;
        if (HasSelection() && line >= start.line && line <= end.line) {
            const int from = line == start.line ? start.column : 0;
            const int to = line == end.line ? end.column : LineLength(line);
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selection.append(range);
            // The selected line break shows as a blank's width after the line.
            if (line < end.line) {
                const int text_end = qRound(layout.lineAt(0).naturalTextWidth());
                painter.fillRect(QRect(left + text_end, y, break_width, height), colors.brush(QPalette::Highlight));
            }
        }
        layout.draw(&painter, QPointF(left, y), selection);
        if (line == caret_.line && caret_shown_ && hasFocus())
            layout.drawCursor(&painter, QPointF(left, y), caret_.column, kCaretWidth);
        widest_pixels_ = std::max(widest_pixels_, qCeil(layout.lineAt(0).naturalTextWidth()));
    }
    if (widest_pixels_ > widest_before)
        UpdateScrollBars();
}

}  // namespace Upp
