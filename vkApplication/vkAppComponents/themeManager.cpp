#include "vkApplication/vkAppComponents/themeManager.h"

namespace AppComponents
{
const char* const g_themeResourceKinds[13] = {"",     "Table", "Edit",       "Spinner", "Logo", "Banner",          "",
                                              "Icon", "Text",  "Background", "Color",   "",     "TransparentWhite"};

void CThemeManager::ClearCache()
{
    m_cache.clear();
}
} // namespace AppComponents
