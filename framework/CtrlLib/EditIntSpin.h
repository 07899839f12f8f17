// An integer field with spin buttons.
//
// Only digits can be typed or pasted. The spin buttons and the Up and Down
// keys step by 1 and stay within Min..Max (from an empty field they start at
// Min). GetData gives the number when it lies within Min..Max and the null
// integer when the field is empty or the number is out of range. The accept
// step refuses a number out of range: it says so in a message box, then puts
// the focus in the field. An empty field is accepted.
#pragma once

#include <CtrlCore/CtrlCore.h>

namespace Upp {

class EditIntSpin : public Ctrl {
public:
    EditIntSpin();

    EditIntSpin& Min(int min);
    EditIntSpin& Max(int max);
    int GetMin() const { return min_; }
    int GetMax() const { return max_; }

    Value GetData() const override;
    // Shows the number; a null value empties the field.
    void SetData(const Value& data) override;
    bool Accept() override;

private:
    class Widget;

    // What the text says; kept up to date as the text changes, since the
    // encoders read the field once per word.
    enum class Content { EMPTY, NUMBER, TOO_BIG };

    void Parse(const String& text);
    bool InRange() const { return content_ == Content::NUMBER && number_ >= min_ && number_ <= max_; }
    void StepBy(int steps);

    int min_ = 0;
    int max_ = INT_MAX;
    Content content_ = Content::EMPTY;
    int number_ = 0;
};

}  // namespace Upp
