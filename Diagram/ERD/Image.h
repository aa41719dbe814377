#pragma once

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Common.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace Diagram
{
namespace ERD
{
// A box that shows one picture, loaded by name from a file or a resource, sized to it.
class CImage : public CObjectRectangle,
               public IObjectMove,
               public IObjectSize,
               public IObjectHover,
               public IObjectContextMenu,
               public TBackgroundQColor<CImage>,
               public TShowsCoordinates<CImage>
{
public:
    explicit CImage(long uid);
    ~CImage() override;

    void SetName(QString const& name);
    void AutoSize();

    void OnUpdate() override;
    void OnDelete() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QString m_name;
    QImage m_image;
    CColor m_colorBackground = 0xFFFFFF;
    bool m_autoSizePending = true;
    bool m_drawBorder = true;
};
} // namespace ERD
} // namespace Diagram
