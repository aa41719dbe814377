#pragma once

// A navigation item: what a client fills and adds to a navigation bucket.

#include "vkApplication/vkAppComponents/appComponentsTypes.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <boost/function.hpp>

#include <map>

namespace AppComponents
{
// A menu entry runs the item's action of type 1.
enum ActionTypes
{
    enmActionTypeDefault = 0,
    enmActionTypeMenu = 1,
    enmActionTypeAlternative = 2,
};

class INavigationItem
{
public:
    virtual ~INavigationItem() {}
    virtual XUuid GetUuid() const = 0;
    virtual XString GetTag() const = 0;
    virtual XString GetCaption() const = 0;
    virtual Velkor::CFilePath GetImage() const = 0;
    virtual XString GetImageName() const = 0;
    virtual bool HasAction(ActionTypes type) const = 0;
    virtual boost::function<void()> GetAction(ActionTypes type) const = 0;
    virtual const std::map<XString, XString>& GetCustomValues() const = 0;
    virtual void ExecuteAction(ActionTypes type) const = 0;
};

class CNavigationItem : public INavigationItem
{
public:
    // No UUID: such an item cannot be added.
    CNavigationItem();
    // A new random UUID and the caption.
    explicit CNavigationItem(XString caption);

    XUuid GetUuid() const override { return m_uuid; }
    XString GetTag() const override { return m_tag; }
    XString GetCaption() const override { return m_caption; }
    Velkor::CFilePath GetImage() const override { return m_image; }
    XString GetImageName() const override { return m_imageName; }
    bool HasAction(ActionTypes type) const override;
    // The callback of the type, empty when none is registered.
    boost::function<void()> GetAction(ActionTypes type) const override;
    const std::map<XString, XString>& GetCustomValues() const override { return m_customValues; }
    // Runs the callback of the type when one is set.
    void ExecuteAction(ActionTypes type) const override;

    void RegisterCallback(ActionTypes type, boost::function<void()> callback);
    void SetUuid(XUuid uuid) { m_uuid = uuid; }
    void SetTag(XString tag) { m_tag = tag; }
    void SetCaption(XString caption) { m_caption = caption; }
    void SetImage(const Velkor::CFilePath& image) { m_image = image; }
    void SetImageName(XString name) { m_imageName = name; }
    void SetCustomValue(XString key, XString value) { m_customValues[key] = value; }

private:
    XUuid m_uuid;
    XString m_tag;
    std::map<ActionTypes, boost::function<void()>> m_callbacks;
    XString m_caption;
    Velkor::CFilePath m_image;
    XString m_imageName;
    std::map<XString, XString> m_customValues;
};
} // namespace AppComponents
