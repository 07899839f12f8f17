/*
 * Implements the String members that allocate, grow, search and join. A long text lives in a Rep
 * header followed by its bytes and a NUL, shared by reference count. GrowBy appends in place when
 * the buffer is unshared and has room, and otherwise copies into a new Rep sized by
 * NextTextCapacity. The limit is checked before any allocation or release, so TextTooLarge leaves
 * the text as it was.
 */
#include "String.h"

#include <algorithm>
#include <new>

#include "HugePages.h"
#include "WString.h"

namespace Upp {

// MaxTextLength() reads this wherever a text outgrows its room.
int detail::text_limit = kMaxTextLength;

String::Rep* String::NewRep(int capacity)
{
    // Header, capacity bytes and one for the NUL; the String, not the Rep, holds the length.
    const size_t bytes = sizeof(Rep) + static_cast<size_t>(capacity) + 1;
    void* memory = ::operator new(bytes);
    AskForHugePages(memory, bytes);
    Rep* rep = static_cast<Rep*>(memory);
    // The memory is raw, so the atomic counter is constructed in place; 1 counts the sole owner.
    new (&rep->refs) std::atomic<int>(1);
    rep->capacity = capacity;
    return rep;
}

// Leaves the object holding `length` unspecified bytes and a final NUL. The
// limit is never below the inline size, so only a longer text asks for it.
char* String::SetUninitialized(int length)
{
    if (length <= kSmallCapacity) {
        Release();
        if (length < 0)
            length = 0;
        SetSmall(length);
        return raw_;
    }
    if (length > MaxTextLength())
        throw TextTooLarge();
    Rep* rep = NewRep(length);
    // Released only after the new buffer exists, so a failed allocation keeps the old text.
    Release();
    rep->Data()[length] = '\0';
    raw_[kTag] = kLargeTag;
    large_.rep = rep;
    large_.length = length;
    return rep->Data();
}

// Makes room for `extra` (> 0) more bytes at the end, unshares the buffer,
// updates the length and returns where the new bytes go. The room never grows
// past the limit, so a buffer that fits holds no more than the limit allows.
char* String::GrowBy(int extra)
{
    const int length = GetLength();
    if (IsSmall()) {
        // Written as a subtraction so length plus extra cannot overflow.
        if (extra <= kSmallCapacity - length) {
            SetSmall(length + extra);
            return raw_ + length;
        }
    } else if (large_.rep->refs.load(std::memory_order_acquire) == 1 && extra <= large_.rep->capacity - length) {
        large_.length = length + extra;
        large_.rep->Data()[length + extra] = '\0';
        return large_.rep->Data() + length;
    }
    const int limit = MaxTextLength();
    if (extra > limit - length)
        throw TextTooLarge();
    // Safe from overflow only because of the check above.
    const int wanted = length + extra;
    const int current = IsSmall() ? kSmallCapacity : large_.rep->capacity;
    // Example: a 10-byte small text growing by 10 has current 15 and wanted 20; doubling gives 30,
    // below the minimum, so the room is 31.
    Rep* rep = NewRep(NextTextCapacity(current, wanted, limit));
    std::memcpy(rep->Data(), Begin(), static_cast<size_t>(length));
    rep->Data()[wanted] = '\0';
    // Released after the copy, because Begin() still pointed into the old buffer.
    Release();
    raw_[kTag] = kLargeTag;
    large_.rep = rep;
    large_.length = wanted;
    return rep->Data() + length;
}

void String::Reserve(int length)
{
    const int current = GetLength();
    if (length <= current)
        return;
    // Grows by the difference to get the room, then restores the old length below, so only the
    // capacity changes.
    GrowBy(length - current);
    if (IsSmall())
        SetSmall(current);
    else {
        large_.length = current;
        large_.rep->Data()[current] = '\0';
    }
}

String::String(int byte, int count) : raw_{}
{
    // The object must be a valid empty text before Cat, which leaves it empty for a count of zero
    // or less.
    SetSmall(0);
    Cat(byte, count);
}

String String::Right(int count) const
{
    const int length = GetLength();
    if (count <= 0)
        return String();
    if (count > length)
        count = length;
    // Example: "abcdef".Right(2) gives Mid(4, 2), "ef".
    return Mid(length - count, count);
}

int String::Find(int byte, int from) const noexcept
{
    const int length = GetLength();
    if (from < 0)
        from = 0;
    if (from >= length)
        return -1;
    const char* start = Begin();
    const void* hit = std::memchr(start + from, byte, static_cast<size_t>(length - from));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - start) : -1;
}

int String::Find(const String& text, int from) const noexcept
{
    const int length = GetLength();
    if (from < 0)
        from = 0;
    // Unlike the byte search, `from` may equal the length, so an empty `text` is found at the end.
    if (from > length)
        return -1;
    const size_t at = View().find(text.View(), static_cast<size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void String::Cat(int byte)
{
    *GrowBy(1) = static_cast<char>(byte);
}

void String::Cat(int byte, int count)
{
    if (count > 0)
        std::memset(GrowBy(count), byte, static_cast<size_t>(count));
}

void String::Cat(const char* text, int length)
{
    if (length <= 0)
        return;
    // `text` may point into this very String: keep its buffer alive while growing.
    if (text >= Begin() && text < End()) {
        // The copy holds a reference, so GrowBy must reallocate and the old bytes stay readable
        // through `keep`.
        const String keep = *this;
        const int offset = static_cast<int>(text - Begin());
        std::memcpy(GrowBy(length), keep.Begin() + offset, static_cast<size_t>(length));
        return;
    }
    std::memcpy(GrowBy(length), text, static_cast<size_t>(length));
}

int String::Compare(const String& other) const noexcept
{
    return View().compare(other.View());
}

int String::Compare(const char* other) const noexcept
{
    return View().compare(std::string_view(other));
}

WString String::ToWString() const
{
    return FromUtf8(*this);
}

String operator+(const String& a, const String& b)
{
    const int first = a.GetLength();
    const int second = b.GetLength();
    // Checked as a subtraction, before Make, so an overlong sum throws instead of wrapping.
    if (second > MaxTextLength() - first)
        throw TextTooLarge();
    return String::Make(first + second, [&](char* out) {
        std::memcpy(out, a.Begin(), static_cast<size_t>(first));
        std::memcpy(out + first, b.Begin(), static_cast<size_t>(second));
    });
}

String operator+(const String& a, const char* b)
{
    return a + String(b);
}

String operator+(const char* a, const String& b)
{
    return String(a) + b;
}

String& operator<<(String& s, const String& text)
{
    s.Cat(text);
    return s;
}

String& operator<<(String& s, const char* text)
{
    s.Cat(text);
    return s;
}

String& operator<<(String& s, int number)
{
    // Example: -42 appends the three bytes "-42".
    s.Cat(std::to_string(number).c_str());
    return s;
}

String& operator<<(String& s, char byte)
{
    s.Cat(static_cast<unsigned char>(byte));
    return s;
}

}  // namespace Upp
