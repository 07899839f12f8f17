// The variant that controls hold and return: nothing, an int, a String or a WString.
#pragma once

#include <variant>

#include "Null.h"
#include "String.h"
#include "WString.h"

namespace Upp {

class Value {
public:
    Value() = default;
    Value(const Nuller&) {}
    Value(int number) : data_(number) {}
    Value(const char* text) : data_(String(text)) {}
    Value(const String& text) : data_(text) {}
    Value(String&& text) : data_(std::move(text)) {}
    Value(const WString& text) : data_(text) {}
    Value(WString&& text) : data_(std::move(text)) {}

    bool IsVoid() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsInt() const { return std::holds_alternative<int>(data_); }
    bool IsString() const { return std::holds_alternative<String>(data_); }
    bool IsWString() const { return std::holds_alternative<WString>(data_); }
    bool IsText() const { return IsString() || IsWString(); }

    // A null or void value gives the null integer; text is read as a decimal
    // integer and gives the null integer when it is not one.
    operator int() const
    {
        if (const int* number = std::get_if<int>(&data_))
            return *number;
        return TextToInt();
    }
    // Text as UTF-8; an int in decimal; null and void as the empty text.
    operator String() const { return ToString(); }
    operator WString() const { return ToWString(); }

    String ToString() const;
    WString ToWString() const;

    friend bool IsNull(const Value& value);
    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }
    friend String& operator<<(String& s, const Value& value);

private:
    std::variant<std::monostate, int, String, WString> data_;

    int TextToInt() const;
};

// A value equals a text when it holds that text, byte for byte.
inline bool operator==(const Value& a, const String& b) { return a == Value(b); }
inline bool operator==(const Value& a, const char* b) { return a == Value(b); }
inline bool operator!=(const Value& a, const String& b) { return !(a == b); }
inline bool operator!=(const Value& a, const char* b) { return !(a == b); }

// Appends the value's text.
String& operator<<(String& s, const Value& value);

}  // namespace Upp
