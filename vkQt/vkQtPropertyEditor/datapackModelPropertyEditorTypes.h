#pragma once

// The property types the datapack property editor shows: one manager per type and, for the
// editable types, the editor factory bound to it in the browser. Clicks on icon buttons and
// value commits of every manager are re-emitted as the registry's own signals.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

#include <map>
#include <typeinfo>

class QtAbstractEditorFactoryBase;
class QtAbstractPropertyManager;
class QtProperty;
class QtPropertyButton;
class QtTreePropertyBrowser;

namespace Velkor
{
namespace QtExt
{

struct stPropertyEditorType
{
    stPropertyEditorType();

    // The name in the "type" column of a datapack row.
    XString m_strPropertyType;
    // The run-time type name of the manager's class.
    XString m_strStaticType;
    boost::shared_ptr<QtAbstractPropertyManager> m_ptrPropertyManager;
    // Empty for a type without an editor.
    boost::shared_ptr<QtAbstractEditorFactoryBase> m_ptrEditorFactory;
};

class CDatapackModelPropertyEditorTypes : public QObject
{
    Q_OBJECT

public:
    // Registers "group", "string", "integer" and "enum", binding their factories in the browser.
    explicit CDatapackModelPropertyEditorTypes(QtTreePropertyBrowser& browser);
    ~CDatapackModelPropertyEditorTypes() override;

    void onRegisterPropertyType(XString propertyType, boost::shared_ptr<stPropertyEditorType> record);

    QtAbstractPropertyManager& GetPropertyManagerByPropertyType(XString propertyType);
    QtAbstractPropertyManager& GetPropertyManagerByStaticType(XString staticType);
    template <class T>
    T& GetPropertyManager()
    {
        const XString staticType(typeid(T).name());
        T* manager = dynamic_cast<T*>(&GetPropertyManagerByStaticType(staticType));
        if (!manager)
            VK_THROW_EXCEPTION_MSG("Invalid property manager type [%s]", staticType);
        return *manager;
    }

    // Deletes every property of every manager; managers, factories and connections stay.
    void ClearPropertyManagersContent();

signals:
    void onPropertyValueCommited(QtProperty* pProperty);
    void onPropertyIconClicked(QtPropertyButton* propertyIcon);

private:
    template <class TManager, class TFactory>
    void RegisterType(const char* propertyType);

    QtTreePropertyBrowser& m_propertyBrowser;
    std::map<XString, boost::shared_ptr<stPropertyEditorType>> m_mapPropertyTypes;
    std::map<XString, boost::shared_ptr<stPropertyEditorType>> m_mapStaticTypes;
};

} // namespace QtExt
} // namespace Velkor
