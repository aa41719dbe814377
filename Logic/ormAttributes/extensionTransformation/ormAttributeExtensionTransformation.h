#pragma once

// The rule engine between "maroka-extensions" blocks of a project document and ORM attributes.
// An engine holds behaviours, a behaviour holds rules that find the extension elements of one
// kind of model object, a rule holds parameters that copy single values. The engine is built
// for one conversion call and dropped after it.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <boost/shared_ptr.hpp>

#include <list>

namespace Logic
{
class CExtensionOrmAttributeTransformation;

namespace ExtensionConversion
{
class CBehavior;
class CBehaviorRule;
class CBehaviorRuleParam;
class CBehaviorRuleParamString;
class CBehaviorRuleParamList;
class CBehaviorRuleParamCallback;

// The state of one conversion step; a deeper step works on a copy.
struct stConversionContext
{
    XString format;
    Velkor::XmlElement sourceElement;
    Velkor::XmlElement currentElement;
    Velkor::XmlElement outputElement;
    CExtensionOrmAttributeTransformation* transformation = nullptr;
};

class CBase
{
public:
    enum TenmXpathType : int
    {
        Extension = 0,
        OrmAttributes = 1
    };

    explicit CBase(CExtensionOrmAttributeTransformation& owner) : transformation(owner) {}

    XString GetExtensionXpath(TenmXpathType type, XString prefix, XString condition);
    Velkor::XmlElement CreateExtensionTags(Velkor::XmlElement element, XString mergeUuid, XString containerName,
                                           XString type);
    void RemoveExtensionTags(Velkor::XmlElement element);
    XString GetCurrentModelElement(XString elementName, Velkor::XmlElement element, XString attributeName);
    XString GetCurrentEntity(Velkor::XmlElement element, XString attributeName);
    XString GetCurrentField(Velkor::XmlElement element, XString attributeName);

    static XString GetCorrectOrmPropertyName(XString name);
    static XString GetCorrectExtensionPropertyName(XString name);

    CExtensionOrmAttributeTransformation& transformation;
};

class CBehaviorRuleParam : public CBase
{
public:
    CBehaviorRuleParam(CBehaviorRule* owner, XString paramName, XString paramAlias);
    virtual ~CBehaviorRuleParam() = default;
    virtual void ConvertFromExtensionToOrmAttributes(stConversionContext& context) = 0;
    virtual void ConvertFromOrmAttributesToExtension(stConversionContext& context) = 0;

    // Upper(alias) when the alias is set, else Upper(name).
    XString GetOrmName();

    CBehaviorRule* rule;
    XString name;
    XString alias;
};

class CBehaviorRuleParamSimple : public CBehaviorRuleParam
{
public:
    using CBehaviorRuleParam::CBehaviorRuleParam;
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    virtual void StoreOrmAttributeValue(stConversionContext& context, XString value, Velkor::XmlElement element) = 0;
    virtual void SetValueFromOrmAttribute(stConversionContext& context) = 0;
};

class CBehaviorRuleParamString : public CBehaviorRuleParamSimple
{
public:
    using CBehaviorRuleParamSimple::CBehaviorRuleParamSimple;
    void StoreOrmAttributeValue(stConversionContext& context, XString value, Velkor::XmlElement element) override;
    void SetValueFromOrmAttribute(stConversionContext& context) override;
};

class CBehaviorRuleParamList : public CBehaviorRuleParamSimple
{
public:
    enum TenmListFormat
    {
        Csv = 0,
        Elements = 1
    };

    CBehaviorRuleParamList(CBehaviorRule* owner, XString paramName, XString item, XString paramAlias,
                           TenmListFormat format);
    void StoreOrmAttributeValue(stConversionContext& context, XString value, Velkor::XmlElement element) override;
    void SetValueFromOrmAttribute(stConversionContext& context) override;

    XString itemName;
    TenmListFormat listFormat;
};

class CBehaviorRuleParamCallback : public CBehaviorRuleParam
{
public:
    enum TenmCallbackType
    {
        Standalone = 0,
        Value = 1
    };

    CBehaviorRuleParamCallback(CBehaviorRule* owner, XString paramName, TenmCallbackType type, XString from, XString to,
                               xsltTransformContext* context, xmlNode* node, xmlNode* instruction, XString paramAlias);
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    // Runs the named template of the running stylesheet over contextElement, its output going
    // into outputElement.
    void EvaluateCallback(XString templateName, Velkor::XmlElement contextElement, Velkor::XmlElement outputElement);

    TenmCallbackType callbackType;
    XString fromTemplate;
    XString toTemplate;
    xsltTransformContext* xsltContext;
    xmlNode* xsltNode;
    xmlNode* xsltInstruction;
};

class CBehaviorRule : public CBase
{
public:
    CBehaviorRule(CBehavior* owner, XString ruleName);
    virtual ~CBehaviorRule() = default;
    virtual void ConvertFromExtensionToOrmAttributes(stConversionContext& context) = 0;
    virtual void ConvertFromOrmAttributesToExtension(stConversionContext& context) = 0;
    virtual vkListString GetRuleXpath(stConversionContext& context) = 0;

    bool IsRuleAllowedForFormat(XString requested);

    boost::shared_ptr<CBehaviorRuleParamString> AddParam(XString paramName, XString paramAlias);
    boost::shared_ptr<CBehaviorRuleParamList> AddListParamCSV(XString paramName, XString item, XString paramAlias);
    boost::shared_ptr<CBehaviorRuleParamList> AddListParamElements(XString paramName, XString item, XString paramAlias);
    boost::shared_ptr<CBehaviorRuleParamCallback>
    AddCallbackStandaloneParameter(XString paramName, XString from, XString to, xsltTransformContext* context,
                                   xmlNode* node, xmlNode* instruction, XString paramAlias);
    boost::shared_ptr<CBehaviorRuleParamCallback> AddCallbackValueParameter(XString paramName, XString from, XString to,
                                                                            xsltTransformContext* context,
                                                                            xmlNode* node, xmlNode* instruction,
                                                                            XString paramAlias);

    CBehavior* behavior;
    XString name;
    XString format;
    std::list<boost::shared_ptr<CBehaviorRuleParam>> params;

protected:
    void ParamsToOrmAttributes(stConversionContext& context);
    void ParamsToExtension(stConversionContext& context);
};

class CBehaviorRuleEntity : public CBehaviorRule
{
public:
    CBehaviorRuleEntity(CBehavior* owner, XString ruleName, bool keepEmpty);
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    vkListString GetRuleXpath(stConversionContext& context) override;

    bool allowEmpty;
};

class CBehaviorRuleField : public CBehaviorRule
{
public:
    using CBehaviorRule::CBehaviorRule;
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    vkListString GetRuleXpath(stConversionContext& context) override;
};

class CBehaviorAssociationField : public CBehaviorRule
{
public:
    using CBehaviorRule::CBehaviorRule;
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    vkListString GetRuleXpath(stConversionContext& context) override;
};

class CBehaviorRuleNonOrmField : public CBehaviorRule
{
public:
    using CBehaviorRule::CBehaviorRule;
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    vkListString GetRuleXpath(stConversionContext& context) override;
};

class CBehaviorRuleObjectListBase : public CBehaviorRule
{
public:
    enum TenmParamsStorage
    {
        StorageAuto = 0,
        StorageNone = 1,
        StorageEntity = 2,
        StorageField = 3
    };

    CBehaviorRuleObjectListBase(CBehavior* owner, XString ruleName, TenmParamsStorage storage, XString elements,
                                XString element);
    void ConvertFromExtensionToOrmAttributes(stConversionContext& context) override;
    void ConvertFromOrmAttributesToExtension(stConversionContext& context) override;
    virtual XString GetCurrentExtensionElementIdentification(Velkor::XmlElement element) = 0;
    virtual Velkor::XmlElement PrepareOutputElementForExtension(stConversionContext& context,
                                                                XString identification) = 0;

    TenmParamsStorage paramsStorage;
    XString storageElements;
    XString storageElement;

private:
    // The identification sits in the item itself, not in a "Name" child.
    bool IdentificationInItem() const;
};

class CBehaviorRuleFieldList : public CBehaviorRuleObjectListBase
{
public:
    using CBehaviorRuleObjectListBase::CBehaviorRuleObjectListBase;
    vkListString GetRuleXpath(stConversionContext& context) override;
    XString GetCurrentExtensionElementIdentification(Velkor::XmlElement element) override;
    Velkor::XmlElement PrepareOutputElementForExtension(stConversionContext& context, XString identification) override;
};

class CBehaviorRuleAssociationList : public CBehaviorRuleObjectListBase
{
public:
    using CBehaviorRuleObjectListBase::CBehaviorRuleObjectListBase;
    vkListString GetRuleXpath(stConversionContext& context) override;
    XString GetCurrentExtensionElementIdentification(Velkor::XmlElement element) override;
    Velkor::XmlElement PrepareOutputElementForExtension(stConversionContext& context, XString identification) override;
};

class CBehaviorRuleNonOrmFieldList : public CBehaviorRuleObjectListBase
{
public:
    using CBehaviorRuleObjectListBase::CBehaviorRuleObjectListBase;
    vkListString GetRuleXpath(stConversionContext& context) override;
    XString GetCurrentExtensionElementIdentification(Velkor::XmlElement element) override;
    Velkor::XmlElement PrepareOutputElementForExtension(stConversionContext& context, XString identification) override;
};

class CBehavior : public CBase
{
public:
    CBehavior(CExtensionOrmAttributeTransformation& owner, XString behaviorName, bool multiple, bool keepEmpty);
    virtual ~CBehavior() = default;
    virtual void ConvertFromExtensionToOrmAttributes(stConversionContext& context);
    virtual void ConvertFromOrmAttributesToExtension(stConversionContext& context);

    // A new rule of the kind TRule over this behaviour, made from the arguments that follow the
    // owner in its constructor, kept last.
    template <class TRule, class... TArgs>
    boost::shared_ptr<TRule> AddRuleOf(TArgs... args)
    {
        boost::shared_ptr<TRule> rule(new TRule(this, args...));
        rules.push_back(rule);
        return rule;
    }
    boost::shared_ptr<CBehaviorRule> AddRule(boost::shared_ptr<CBehaviorRule> rule);

    XString name;
    std::list<boost::shared_ptr<CBehaviorRule>> rules;
    bool multipleOccurrences;
    bool allowEmpty;
};
} // namespace ExtensionConversion

class CExtensionOrmAttributeTransformation : ExtensionConversion::CBase
{
public:
    CExtensionOrmAttributeTransformation(XString extension, XString output);
    virtual ~CExtensionOrmAttributeTransformation() = default;

    boost::shared_ptr<ExtensionConversion::CBehavior> AddBehavior(XString name, bool multipleOccurrences,
                                                                  bool allowEmpty);

    void ConvertFromExtensionToOrmAttributes(Velkor::XmlElement source, Velkor::XmlElement output, XString format);
    void ConvertFromOrmAttributesToExtension(Velkor::XmlElement source, Velkor::XmlElement output, XString format);
    virtual void ConvertFromExtensionToOrmAttributes(ExtensionConversion::stConversionContext& context);
    virtual void ConvertFromOrmAttributesToExtension(ExtensionConversion::stConversionContext& context);

    using ExtensionConversion::CBase::CreateExtensionTags;
    using ExtensionConversion::CBase::GetCorrectExtensionPropertyName;
    using ExtensionConversion::CBase::GetCorrectOrmPropertyName;
    using ExtensionConversion::CBase::GetExtensionXpath;
    using ExtensionConversion::CBase::RemoveExtensionTags;
    using ExtensionConversion::CBase::TenmXpathType;

    XString extensionName;
    XString outputName;
    std::list<boost::shared_ptr<ExtensionConversion::CBehavior>> behaviors;
};
} // namespace Logic
