/*
 * Conversions and comparisons for Value, choosing by the variant alternative it holds. Text
 * becomes a UTF-8 String or a WString as asked, and an int becomes decimal text through
 * FormatInteger. TextToInt reads text back as an int and gives INT_NULL for anything that is not a
 * plain decimal in range.
 */
#include "Value.h"

#include "Text.h"

namespace Upp {

String Value::ToString() const
{
    if (const String* text = std::get_if<String>(&data_))
        return *text;
    if (const WString* text = std::get_if<WString>(&data_))
        return text->ToString();
    if (const int* number = std::get_if<int>(&data_))
        return FormatInteger(*number);
    return String();
}

WString Value::ToWString() const
{
    if (const WString* text = std::get_if<WString>(&data_))
        return *text;
    return FromUtf8(ToString());
}

int Value::TextToInt() const
{
    if (!IsText())
        return INT_NULL;
    const String text = ToString();
    // With a 32-bit int, eleven characters, as in "-2147483648", is the longest an int prints as.
    // Longer text cannot fit, and the sum below stays well inside long long.
    if (text.IsEmpty() || text.GetLength() > 11)
        return INT_NULL;
    long long number = 0;
    int i = 0;
    // Only a leading minus is accepted, so "+5", " 5" and "-" all give the null integer.
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    if (i == text.GetLength())
        return INT_NULL;
    for (; i < text.GetLength(); ++i) {
        const int byte = text[i];
        if (byte < '0' || byte > '9')
            return INT_NULL;
        number = number * 10 + (byte - '0');
    }
    if (negative)
        number = -number;
    // The null integer and anything below it are refused, so text never converts to a number that
    // reads back as null.
    if (number <= INT_NULL || number > INT_MAX)
        return INT_NULL;
    return static_cast<int>(number);
}

bool IsNull(const Value& value)
{
    if (value.IsVoid())
        return true;
    if (const int* number = std::get_if<int>(&value.data_))
        return *number == INT_NULL;
    if (const String* text = std::get_if<String>(&value.data_))
        return text->IsEmpty();
    return std::get<WString>(value.data_).IsEmpty();
}

bool operator==(const Value& a, const Value& b)
{
    // Texts compare as texts whatever their kind; a String is widened when the other side is a
    // WString.
    if (a.IsText() && b.IsText()) {
        if (a.IsString() && b.IsString())
            return std::get<String>(a.data_) == std::get<String>(b.data_);
        return a.ToWString() == b.ToWString();
    }
    // A null value equals only another null. Value("") == Value() holds, since the empty text and
    // void are both null.
    if (IsNull(a) || IsNull(b))
        return IsNull(a) && IsNull(b);
    return a.data_ == b.data_;
}

String& operator<<(String& s, const Value& value)
{
    if (const String* text = std::get_if<String>(&value.data_))
        s.Cat(*text);
    else
        s.Cat(value.ToString());
    return s;
}

}  // namespace Upp
