#pragma once

#include <cstdint>

namespace Diagram
{
// A keyboard key free of any window system: a special key or a character key.
class CKey
{
public:
    enum TenmKind : int32_t { KindNone = 0, KindSpecial = 1, KindCharacter = 2 };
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
} // namespace Diagram
