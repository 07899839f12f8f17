// 8-bit text (UTF-8 by convention); lengths and positions count bytes.
//
// Texts of up to 15 bytes live inside the object; longer ones share one
// reference-counted buffer between copies and are copied on the first change.
// So copying a String, or cutting a one-byte piece of one, never touches the heap.
//
// A change that would make a text longer than MaxTextLength() throws
// TextTooLarge before it touches the text, and every size is checked before
// any arithmetic on it.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "TextTooLarge.h"

namespace Upp {

class WString;

// The most a String holds in bytes, and a WString in code points: one below
// INT_MAX, so that a length with its final NUL, or the count of pieces cut
// from a text, is still an int.
constexpr int kMaxTextLength = INT_MAX - 1;

namespace detail {
// kMaxTextLength, unless a test has lowered it (see TextLimitForTests.h).
extern int text_limit;
}  // namespace detail

// The current limit; read only where a text grows past the room it has.
inline int MaxTextLength() noexcept
{
    return detail::text_limit;
}

// Throws TextTooLarge unless a text of `length` fits; a size_t also catches
// lengths that no int could hold.
inline void CheckTextLength(size_t length)
{
    if (length > static_cast<size_t>(MaxTextLength()))
        throw TextTooLarge();
}

// The room to allocate when a text of `current` room must hold `wanted`
// (at most `limit`): twice the old room, at least 31, never past the limit.
constexpr int NextTextCapacity(int current, int wanted, int limit) noexcept
{
    const long long doubled = 2LL * current;
    const long long grown = doubled > limit ? limit : doubled;
    const long long capacity = grown > wanted ? grown : wanted;
    return static_cast<int>(capacity < 31 && limit >= 31 ? 31 : capacity);
}

class String {
public:
    // Every byte starts defined, so reading the length never touches an unset one.
    String() noexcept : raw_{} { SetSmall(0); }
    String(const char* text) : String(text ? std::string_view(text) : std::string_view()) {}
    String(const char* text, int length) : raw_{}
    {
        SetSmall(0);
        Assign(text, length);
    }
    String(std::string_view text) : String(text.data(), CheckedLength(text.size())) {}
    String(const std::string& text) : String(std::string_view(text)) {}
    String(int byte, int count);

    String(const String& other) noexcept { CopyFrom(other); }
    String(String&& other) noexcept
    {
        std::memcpy(raw_, other.raw_, sizeof(raw_));
        other.SetSmall(0);
    }
    ~String() { Release(); }

    String& operator=(const String& other) noexcept
    {
        if (this != &other) {
            Release();
            CopyFrom(other);
        }
        return *this;
    }
    String& operator=(String&& other) noexcept
    {
        if (this != &other) {
            Release();
            std::memcpy(raw_, other.raw_, sizeof(raw_));
            other.SetSmall(0);
        }
        return *this;
    }

    int GetLength() const noexcept { return IsSmall() ? kSmallCapacity - raw_[kTag] : large_.length; }
    int GetCount() const noexcept { return GetLength(); }
    bool IsEmpty() const noexcept { return GetLength() == 0; }

    // Always NUL-terminated.
    const char* Begin() const noexcept { return IsSmall() ? raw_ : large_.rep->Data(); }
    const char* End() const noexcept { return Begin() + GetLength(); }
    const char* begin() const noexcept { return Begin(); }
    const char* end() const noexcept { return End(); }
    const char* operator~() const noexcept { return Begin(); }
    std::string_view View() const noexcept { return {Begin(), static_cast<size_t>(GetLength())}; }
    std::string ToStd() const { return std::string(Begin(), static_cast<size_t>(GetLength())); }

    // The byte at a position, 0..255; the position must lie inside the text.
    int operator[](int pos) const noexcept { return static_cast<unsigned char>(Begin()[pos]); }

    // Pieces, clamped to the text: a count of zero or less, or a position at or
    // beyond the end, gives the empty text.
    String Left(int count) const { return Mid(0, count); }
    String Right(int count) const;
    String Mid(int pos) const { return Mid(pos, GetLength()); }
    String Mid(int pos, int count) const
    {
        const int length = GetLength();
        if (pos < 0)
            pos = 0;
        if (pos >= length || count <= 0)
            return String();
        if (count > length - pos)
            count = length - pos;
        if (count == length)
            return *this;
        return String(Begin() + pos, count);
    }

    // Byte position of the first occurrence at or after `from`, or -1.
    int Find(int byte, int from = 0) const noexcept;
    int Find(const String& text, int from = 0) const noexcept;

    void Cat(int byte);
    void Cat(const char* text, int length);
    void Cat(const char* text) { Cat(text, CheckedLength(std::strlen(text))); }
    void Cat(const String& text) { Cat(text.Begin(), text.GetLength()); }
    void Cat(int byte, int count);
    void Clear() noexcept
    {
        Release();
        SetSmall(0);
    }
    void Reserve(int length);

    String& operator+=(const String& text)
    {
        Cat(text);
        return *this;
    }
    String& operator+=(const char* text)
    {
        Cat(text);
        return *this;
    }
    String& operator+=(char byte)
    {
        Cat(static_cast<unsigned char>(byte));
        return *this;
    }

    // Byte-wise order: negative, zero (same length and bytes) or positive.
    int Compare(const String& other) const noexcept;
    int Compare(const char* other) const noexcept;

    WString ToWString() const;

    // Makes a text of `length` bytes and hands its buffer to `fill` before it is
    // shared; for builders that know the length in advance. Throws TextTooLarge
    // for a length past the limit.
    template <class Fill>
    static String Make(int length, Fill&& fill)
    {
        String result;
        fill(result.SetUninitialized(length));
        return result;
    }

private:
    struct Rep {
        std::atomic<int> refs;
        int capacity;
        char* Data() noexcept { return reinterpret_cast<char*>(this + 1); }
    };
    struct Large {
        Rep* rep;
        int length;
    };

    static constexpr int kSmallCapacity = 15;
    static constexpr int kTag = 15;  // holds kSmallCapacity - length, or kLargeTag
    static constexpr char kLargeTag = static_cast<char>(0x80);

    union {
        char raw_[16];
        Large large_;
    };

    static int CheckedLength(size_t length)
    {
        CheckTextLength(length);
        return static_cast<int>(length);
    }
    bool IsSmall() const noexcept { return raw_[kTag] != kLargeTag; }
    void SetSmall(int length) noexcept
    {
        raw_[length] = '\0';
        raw_[kTag] = static_cast<char>(kSmallCapacity - length);
    }
    void CopyFrom(const String& other) noexcept
    {
        std::memcpy(raw_, other.raw_, sizeof(raw_));
        if (!IsSmall())
            large_.rep->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept
    {
        if (!IsSmall() && large_.rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            ::operator delete(large_.rep);
    }
    // Replaces a small (or empty) content.
    void Assign(const char* text, int length)
    {
        if (length <= kSmallCapacity) {
            if (length > 0)
                std::memcpy(raw_, text, static_cast<size_t>(length));
            else
                length = 0;
            SetSmall(length);
        } else {
            std::memcpy(SetUninitialized(length), text, static_cast<size_t>(length));
        }
    }
    char* SetUninitialized(int length);
    char* GrowBy(int extra);
    static Rep* NewRep(int capacity);
};

inline bool operator==(const String& a, const String& b) noexcept
{
    return a.View() == b.View();
}
inline bool operator!=(const String& a, const String& b) noexcept
{
    return !(a == b);
}
inline bool operator==(const String& a, const char* b) noexcept
{
    return a.View() == std::string_view(b);
}
inline bool operator!=(const String& a, const char* b) noexcept
{
    return !(a == b);
}
inline bool operator==(const char* a, const String& b) noexcept
{
    return b == a;
}
inline bool operator!=(const char* a, const String& b) noexcept
{
    return !(b == a);
}
inline bool operator<(const String& a, const String& b) noexcept
{
    return a.Compare(b) < 0;
}

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);

String& operator<<(String& s, const String& text);
String& operator<<(String& s, const char* text);
String& operator<<(String& s, int number);
String& operator<<(String& s, char byte);

}  // namespace Upp
