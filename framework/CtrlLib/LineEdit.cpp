#include "LineEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <CtrlCore/QtText.h>

namespace Upp {

namespace {

bool KeepsChar(char32_t ch)
{
    return ch >= 0x20 || ch == '\t' || ch == '\n';
}

bool KeepsChar(QChar ch)
{
    return KeepsChar(static_cast<char32_t>(ch.unicode()));
}

QString Filtered(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (KeepsChar(ch))
            out.append(ch);
    return out;
}

}  // namespace

class LineEdit::Widget : public QPlainTextEdit {
public:
    Widget() { setLineWrapMode(QPlainTextEdit::NoWrap); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Shift+Enter would insert a line separator inside the line.
        if (event->matches(QKeySequence::InsertLineSeparator)) {
            textCursor().insertBlock();
            return;
        }
        const QString text = event->text();
        const QString kept = Filtered(text);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The editor itself takes no line feed from a key's text (a Linefeed key,
        // input from tools); it breaks the line as the rules say.
        if (!enter && kept.contains(QLatin1Char('\n'))) {
            textCursor().insertText(kept);
            ensureCursorVisible();
            return;
        }
        if (kept.size() == text.size() || enter) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                           static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&filtered);
        event->setAccepted(filtered.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        const QString kept = Filtered(event->commitString());
        if (kept.size() == event->commitString().size()) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText())
            textCursor().insertText(Filtered(source->text()));
    }
};

LineEdit::LineEdit() : Ctrl(new Widget) {}

static QPlainTextEdit& Editor(const Ctrl& ctrl)
{
    return *static_cast<QPlainTextEdit*>(ctrl.GetQWidget());
}

Value LineEdit::GetData() const
{
    // The raw text holds the blocks one after another, each break as a paragraph
    // separator, and keeps no-break spaces (toPlainText would turn them into
    // blanks); one pass over it is far quicker than asking block by block.
    const QString raw = Editor(*this).document()->toRawText();
    std::u32string text;
    text.reserve(static_cast<size_t>(raw.size()) + static_cast<size_t>(Editor(*this).document()->blockCount()));
    const QChar* line = raw.constData();
    const QChar* const end = line + raw.size();
    for (const QChar* s = line;; ++s) {
        if (s == end || *s == QChar::ParagraphSeparator) {
            AppendUtf32(text, line, s - line);
            if (s == end)
                break;
            text.append(U"\r\n");
            line = s + 1;
        }
    }
    return WString(std::move(text));
}

void LineEdit::SetData(const Value& data)
{
    const WString text = data.ToWString();
    QString kept(static_cast<qsizetype>(text.GetLength()) * 2, Qt::Uninitialized);
    QChar* end = kept.data();
    for (const char32_t ch : text)
        if (KeepsChar(ch))
            end = AppendUtf16(end, ch);
    kept.truncate(end - kept.constData());
    Editor(*this).setPlainText(kept);
}

void LineEdit::Clear()
{
    Editor(*this).clear();
}

void LineEdit::SelectAll()
{
    Editor(*this).selectAll();
}

void LineEdit::Copy()
{
    ClearClipboard();
    QString selected = Editor(*this).textCursor().selectedText();
    if (selected.isEmpty())
        return;
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    AppendClipboardText(ToUtf8String(selected));
}

bool LineEdit::IsSelection() const
{
    return Editor(*this).textCursor().hasSelection();
}

void LineEdit::GetSelection(int& start, int& end) const
{
    const QTextCursor cursor = Editor(*this).textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

int LineEdit::GetCursor() const
{
    return Editor(*this).textCursor().position();
}

}  // namespace Upp
