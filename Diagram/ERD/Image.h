#pragma once

#include "Diagram/ERD/ContentBox.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace Diagram
{
namespace ERD
{
// A box that shows one picture, loaded by name from a file or a resource, sized to it.
class CImage : public CContentBox
{
public:
    explicit CImage(long uid);

    void SetName(QString const& name);
    void AutoSize() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QImage m_image;
    bool m_drawBorder = true;
};
} // namespace ERD
} // namespace Diagram
