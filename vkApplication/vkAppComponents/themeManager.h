#pragma once

// The theme manager: a cache of theme files, empty in this system, that can be cleared.

#include "vkApplication/vkAppComponents/componentManagerBase.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <map>

namespace AppComponents
{
// The kinds of theme resources, in their fixed order (not read by the kit).
extern const char* const g_themeResourceKinds[13];

class IThemeManager
{
public:
    virtual void ClearCache() = 0;

protected:
    ~IThemeManager() = default;
};

class CThemeManager : public CComponentManagerBase, public IThemeManager
{
public:
    using CComponentManagerBase::CComponentManagerBase;

    void ClearCache() override;
    size_t GetCachedFilesCount() const { return m_cache.size(); }

private:
    std::map<Velkor::CFilePath, Velkor::CFilePath> m_cache;
};
} // namespace AppComponents
