/*
 * Creates the property managers and editor factories for the known property types and finds a
 * manager by type name or by class. Each registration makes one record, stored in two maps: by the
 * name used in datapack rows and by the manager's run-time type name. Signals of every registered
 * manager are joined into the registry's own, so a listener needs one connection per signal.
 * Clearing deletes properties but keeps the managers and their bindings.
 */
#include "vkQt/vkQtPropertyEditor/datapackModelPropertyEditorTypes.h"

#include "vkQt/propertyBrowser/qtComboEditorFactory.h"
#include "vkQt/propertyBrowser/qtEditorFactory.h"
#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTextEditorFactory.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"

#include <type_traits>

namespace Velkor
{
namespace QtExt
{

stPropertyEditorType::stPropertyEditorType()
    : m_strPropertyType(XString::GetNullString()), m_strStaticType(XString::GetNullString())
{
}

CDatapackModelPropertyEditorTypes::CDatapackModelPropertyEditorTypes(QtTreePropertyBrowser& browser)
    : QObject(nullptr), m_propertyBrowser(browser)
{
    // Groups have no editor, hence void. "struct" is not registered; the filler shows such rows
    // through the group manager.
    RegisterType<QtGroupPropertyManager, void>("group");
    RegisterType<QtStringPropertyManager, QtLineEditFactory>("string");
    RegisterType<QtIntPropertyManager, QtSpinBoxFactory>("integer");
    RegisterType<QtEnumPropertyManager, QtEnumEditorFactory>("enum");
}

CDatapackModelPropertyEditorTypes::~CDatapackModelPropertyEditorTypes() = default;

template <class TManager, class TFactory>
void CDatapackModelPropertyEditorTypes::RegisterType(const char* propertyType)
{
    auto record = boost::shared_ptr<stPropertyEditorType>(new stPropertyEditorType);
    auto* manager = new TManager();
    // GetPropertyManager looks up typeid(T).name(), so the key has to be the exact class of the
    // manager.
    record->m_strStaticType = XString(typeid(*manager).name());
    record->m_ptrPropertyManager.reset(manager);
    // The branch is dropped at compile time for void, where creating a factory could not compile.
    if constexpr (!std::is_void<TFactory>::value)
    {
        auto* factory = new TFactory(nullptr);
        record->m_ptrEditorFactory.reset(factory);
        if (m_propertyBrowser.addFactory(manager, factory))
            factory->addPropertyManager(manager);
    }
    onRegisterPropertyType(propertyType, record);
}

void CDatapackModelPropertyEditorTypes::onRegisterPropertyType(XString propertyType,
                                                               boost::shared_ptr<stPropertyEditorType> record)
{
    record->m_strPropertyType = propertyType;
    m_mapPropertyTypes[propertyType] = record;
    // The static type must already be set in the record, since it is the key here. Registering a
    // name or class again replaces its entry.
    m_mapStaticTypes[record->m_strStaticType] = record;
    QtAbstractPropertyManager* manager = record->m_ptrPropertyManager.get();
    // Signal connected to signal: the registry re-emits without a slot of its own.
    connect(manager, SIGNAL(propertyIconClicked(QtPropertyButton*)), this,
            SIGNAL(onPropertyIconClicked(QtPropertyButton*)));
    connect(manager, SIGNAL(valueCommited(QtProperty*)), this, SIGNAL(onPropertyValueCommited(QtProperty*)));
}

QtAbstractPropertyManager& CDatapackModelPropertyEditorTypes::GetPropertyManagerByPropertyType(XString propertyType)
{
    const auto found = m_mapPropertyTypes.find(propertyType);
    if (found == m_mapPropertyTypes.end())
        VK_THROW_EXCEPTION_MSG("Unknown property type [%s]", propertyType);
    return *found->second->m_ptrPropertyManager;
}

QtAbstractPropertyManager& CDatapackModelPropertyEditorTypes::GetPropertyManagerByStaticType(XString staticType)
{
    const auto found = m_mapStaticTypes.find(staticType);
    if (found == m_mapStaticTypes.end())
        VK_THROW_EXCEPTION_MSG("Unknown static type [%s]", staticType);
    return *found->second->m_ptrPropertyManager;
}

void CDatapackModelPropertyEditorTypes::ClearPropertyManagersContent()
{
    // Both maps share the same records, so walking one of them reaches the managers registered in
    // the constructor once each.
    for (const auto& entry : m_mapStaticTypes)
        entry.second->m_ptrPropertyManager->clear();
}

} // namespace QtExt
} // namespace Velkor
