#pragma once

#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/TextBox.h"

namespace Diagram
{
namespace ERD
{
// The box of a comment: its caption as title above its text.
class CComment : public CTextBox
{
public:
    explicit CComment(long uid) : CTextBox(uid, ObjectTypeComment, g_sizeCommentMin) {}

    void SetText(QString const& text) { CTextBox::SetText(m_text, text); }

    QString m_text;

protected:
    QString GetBodyText() const override { return m_text; }
    char const* GetFont() const override { return g_fontComment; }
};
} // namespace ERD
} // namespace Diagram
