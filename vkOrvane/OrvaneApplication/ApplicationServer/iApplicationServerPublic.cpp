#include "vkOrvane/OrvaneApplication/ApplicationServer/iApplicationServerPublic.h"

#include "vkCore/vkExceptions/exception.h"

namespace Orvane
{
XString IApplicationServerPublic::TranslateVersionTypeToString(TenmVersionType type)
{
    switch (type)
    {
    case VersionTypeNone: return "none";
    case VersionTypeAlpha: return "alpha";
    case VersionTypeBeta: return "beta";
    case VersionTypeFull: return "full";
    }
    VK_THROW_EXCEPTION_MSG("Unknown version type");
}
} // namespace Orvane
