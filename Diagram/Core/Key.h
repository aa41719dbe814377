/*
 * Describes a key as a kind plus either a special-key code or a character string, and gives keys
 * an equality and an order that agree, as sorted containers need. Each SetKey overload resets the
 * half it does not use, so leftovers of an earlier key cannot disturb a comparison.
 */
#pragma once

#include <cstdint>
#include <cstring>

namespace Diagram
{
// A keyboard key free of any window system: a special key or a character key.
class CKey
{
public:
    enum TenmKind : int32_t
    {
        KindNone = 0,
        KindSpecial = 1,
        KindCharacter = 2
    };
    enum TenmSpecialKey : int32_t
    {
        KeyNone = 0,
        KeyControl = 1,
        KeyShift = 2,
        KeyAlt = 3,
        KeySpace = 4,
        KeyEscape = 5,
        KeyLeft = 6,
        KeyUp = 7,
        KeyRight = 8,
        KeyDown = 9,
    };

    CKey() = default;
    // Not explicit, like the next one, so a key code or a string literal can be passed where a
    // CKey is expected.
    CKey(TenmSpecialKey key) { SetKey(key); }
    CKey(char const* character) { SetKey(character); }

    void SetKey(TenmSpecialKey key)
    {
        m_kind = KindSpecial;
        m_special = key;
        m_character = nullptr;
    }
    void SetKey(char const* character)
    {
        m_kind = KindCharacter;
        m_special = KeyNone;
        // Only the pointer is kept: the text must outlive the key and its copies.
        m_character = character;
    }

    TenmKind GetKind() const { return m_kind; }
    TenmSpecialKey GetSpecialKey() const { return m_special; }
    char const* GetCharacter() const { return m_character; }

private:
    TenmKind m_kind = KindNone;
    TenmSpecialKey m_special = KeyNone;
    char const* m_character = nullptr;
};

// Keys are equal when kind, special key and character are; ordered by kind, character, special key.
inline int CompareCharacters(char const* a, char const* b)
{
    // Covers two null strings as well; below, a null string sorts before any other.
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    // Compares the text, so equal strings at different addresses make equal keys.
    return std::strcmp(a, b);
}
inline bool operator==(CKey const& a, CKey const& b)
{
    return a.GetKind() == b.GetKind() && a.GetSpecialKey() == b.GetSpecialKey() &&
           CompareCharacters(a.GetCharacter(), b.GetCharacter()) == 0;
}
inline bool operator!=(CKey const& a, CKey const& b)
{
    return !(a == b);
}
inline bool operator<(CKey const& a, CKey const& b)
{
    if (a.GetKind() != b.GetKind())
        return a.GetKind() < b.GetKind();
    int const c = CompareCharacters(a.GetCharacter(), b.GetCharacter());
    if (c != 0)
        return c < 0;
    // Decides between special keys: their strings are both null and compare as 0.
    return a.GetSpecialKey() < b.GetSpecialKey();
}
} // namespace Diagram
