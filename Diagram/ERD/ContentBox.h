#pragma once

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Common.h"

#include <QString>

namespace Diagram
{
namespace ERD
{
// A box on its own that sizes itself to its content at the first update after the content
// changed: the picture box and the text boxes. Deleting it deletes the lines attached to it.
class CContentBox : public CObjectRectangle,
                    public IObjectMove,
                    public IObjectSize,
                    public IObjectHover,
                    public IObjectContextMenu,
                    public TBackgroundQColor<CContentBox>,
                    public TShowsCoordinates<CContentBox>
{
public:
    CContentBox(long uid, int64_t type, CSize const& minimum);

    virtual void AutoSize() = 0;

    void OnUpdate() override;
    void OnDelete() override;

    QString m_name;
    CColor m_colorBackground = 0xFFFFFF;
    bool m_autoSizePending = false;

protected:
    // Stores a changed value and marks the next update to size the box.
    void SetText(QString& field, QString const& value);
};
} // namespace ERD
} // namespace Diagram
