/*
 * A QAbstractSpinBox subclass reports every text change to the owner's Parse, which keeps content_
 * and number_ current. Stepping, the step buttons' state, GetData and Accept read only that state.
 * SetData writes the text, and the line edit's textChanged sends the new text back through Parse
 * before SetData returns.
 */
#include "EditIntSpin.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <algorithm>

#include <CtrlCore/QtText.h>

#include "Prompt.h"

namespace Upp {

namespace {

bool IsDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// The first "%d" gets `first`, the second `second`.
String FormatLimits(const char* format, int first, int second)
{
    String out;
    int filled = 0;
    for (const char* s = format; *s; ++s) {
        // At most two placeholders are filled; a third "%d" is copied as it is. For "between %d
        // and %d." with 1 and 10, the result is "between 1 and 10.".
        if (s[0] == '%' && s[1] == 'd' && filled < 2) {
            out.Cat(FormatInteger(filled++ == 0 ? first : second));
            ++s;
        } else {
            out.Cat(static_cast<unsigned char>(*s));
        }
    }
    return out;
}

}  // namespace

class EditIntSpin::Widget : public QAbstractSpinBox {
public:
    explicit Widget(EditIntSpin& owner) : owner_(owner)
    {
        connect(lineEdit(), &QLineEdit::textChanged, this,
                [this](const QString& text) { owner_.Parse(ToUtf8String(text)); });
    }

    QValidator::State validate(QString& input, int&) const override
    {
        // The empty text passes too, since all_of holds when there are no characters.
        return IsDigits(input) ? QValidator::Acceptable : QValidator::Invalid;
    }

    void stepBy(int steps) override { owner_.StepBy(steps); }

    void SetText(const QString& text) { lineEdit()->setText(text); }

protected:
    StepEnabled stepEnabled() const override
    {
        // An empty field can step either way, since StepBy puts Min there. A too-large value only
        // steps down, to Max.
        if (owner_.content_ == Content::EMPTY)
            return StepUpEnabled | StepDownEnabled;
        StepEnabled enabled = StepNone;
        if (owner_.content_ == Content::NUMBER && owner_.number_ < owner_.max_)
            enabled |= StepUpEnabled;
        if (owner_.content_ == Content::TOO_BIG || owner_.number_ > owner_.min_)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    EditIntSpin& owner_;
};

EditIntSpin::EditIntSpin() : Ctrl(new Widget(*this)) {}

EditIntSpin& EditIntSpin::Min(int min)
{
    min_ = min;
    return *this;
}

EditIntSpin& EditIntSpin::Max(int max)
{
    max_ = max;
    return *this;
}

void EditIntSpin::Parse(const String& text)
{
    if (text.IsEmpty()) {
        content_ = Content::EMPTY;
        return;
    }
    long long number = 0;
    bool negative = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int byte = text[i];
        // A "-" counts as a sign only when more characters follow; a lone "-" fails the digit test
        // below.
        if (i == 0 && byte == '-' && text.GetLength() > 1) {
            negative = true;
            continue;
        }
        // Any byte that is not a digit also ends as TOO_BIG, so GetData gives null for it.
        if (byte < '0' || byte > '9') {
            content_ = Content::TOO_BIG;
            return;
        }
        number = number * 10 + (byte - '0');
        // Checked after each digit, in a long long, so "2147483648" stops here at its last digit
        // before any int overflows.
        if (number > INT_MAX) {
            content_ = Content::TOO_BIG;
            return;
        }
    }
    content_ = Content::NUMBER;
    number_ = static_cast<int>(negative ? -number : number);
}

Value EditIntSpin::GetData() const
{
    return InRange() ? Value(number_) : Value();
}

void EditIntSpin::SetData(const Value& data)
{
    const int number = data;
    static_cast<Widget*>(GetQWidget())->SetText(IsNull(number) ? QString() : QString::number(number));
}

void EditIntSpin::StepBy(int steps)
{
    // Worked in long long so that number_ + steps cannot overflow at INT_MAX. With Min 1, Max 10
    // and 9 shown, 5 steps up clamp 14 to 10.
    long long next = min_;
    if (content_ == Content::NUMBER)
        next = std::clamp(static_cast<long long>(number_) + steps, static_cast<long long>(min_),
                          static_cast<long long>(max_));
    else if (content_ == Content::TOO_BIG)
        next = max_;
    SetData(static_cast<int>(next));
}

bool EditIntSpin::Accept()
{
    if (content_ == Content::EMPTY || InRange())
        return true;
    Exclamation(FormatLimits(t_("Number must be between %d and %d."), min_, max_), *this);
    SetFocus();
    return false;
}

}  // namespace Upp
