#pragma once

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/ERD/Common.h"

#include <QColor>
#include <QString>

namespace Diagram
{
namespace ERD
{
// The common form of the comment and universal-object boxes: a bold one-line title above a
// word-wrapped body, sized to both texts.
class CTextBox : public CObjectRectangle,
                 public IObjectMove,
                 public IObjectSize,
                 public IObjectHover,
                 public IObjectContextMenu,
                 public TBackgroundQColor<CTextBox>,
                 public TShowsCoordinates<CTextBox>
{
public:
    CTextBox(long uid, int64_t type, CSize const& minimum);
    ~CTextBox() override;

    void SetName(QString const& name);
    void AutoSize();

    void OnUpdate() override;
    void OnDelete() override;
    CRectangle OnDraw(CManagerDraw* renderer) override;

    QColor GetTextQColor() const;

    QString m_name;
    CColor m_colorBackground = 0xFFFFFF;
    CColor m_colorText = 0x000000;
    bool m_autoSizePending = false;

protected:
    // Stores a changed value and marks the next update to size the box.
    void SetText(QString& field, QString const& value);
    virtual QString GetBodyText() const = 0;
    virtual char const* GetFont() const = 0;
};
} // namespace ERD
} // namespace Diagram
