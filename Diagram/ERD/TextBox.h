#pragma once

#include "Diagram/ERD/ContentBox.h"

#include <QColor>
#include <QString>

namespace Diagram
{
namespace ERD
{
// The common form of the comment and universal-object boxes: a bold one-line title above a
// word-wrapped body, sized to both texts.
class CTextBox : public CContentBox
{
public:
    using CContentBox::CContentBox;

    void SetName(QString const& name);
    void AutoSize() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QColor GetTextQColor() const;

    CColor m_colorText = 0x000000;

protected:
    virtual QString GetBodyText() const = 0;
    virtual char const* GetFont() const = 0;
};
} // namespace ERD
} // namespace Diagram
