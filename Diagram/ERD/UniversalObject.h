/*
 * Supplies the two-line body and the font that the text box base measures and paints, leaving out
 * a line whose value is empty.
 */
#pragma once

#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/TextBox.h"

namespace Diagram
{
namespace ERD
{
// The box of a generic model object: its name above its class and type lines.
class CUniversalObject : public CTextBox
{
public:
    explicit CUniversalObject(long uid) : CTextBox(uid, ObjectTypeUniversalObject, g_sizeUniversalObjectMin) {}

    void SetClass(QString const& value) { SetText(m_class, value); }
    void SetType(QString const& value) { SetText(m_type, value); }
    // With class Foo and type Bar this gives "class: Foo", a line feed and "type: Bar".
    QString GetText() const
    {
        QString text;
        if (!m_class.isEmpty())
            text = QStringLiteral("class: ") + m_class;
        if (!m_type.isEmpty())
        {
            // The line feed stands just between two parts, since AutoSize would count a leading
            // one as a blank line.
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QStringLiteral("type: ") + m_type;
        }
        return text;
    }

    QString m_class;
    QString m_type;

protected:
    QString GetBodyText() const override { return GetText(); }
    char const* GetFont() const override { return g_fontUniversalObject; }
};
} // namespace ERD
} // namespace Diagram
