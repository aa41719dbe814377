/*
 * Serves the CA certificate bundle compiled in as a Qt resource, read once and then shared by
 * reference.
 */
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

#include <QtCore/QtGlobal>
#include <QtCore/QDir>

#include <vector>

// Stays at global scope: Q_INIT_RESOURCE declares a function and can't be used inside a namespace.
static void InitCurlCaCertResource()
{
    Q_INIT_RESOURCE(curlCaCert);
}

namespace Velkor
{
const XString& stOpenSslGlobalInitter::GetGlobalCaCert()
{
    static const XString bundle = []() {
        InitCurlCaCertResource();
        QtExt::CQtResourceFile file(CFilePath("://curl/curlCaCert.pem"));
        std::vector<char> data(file.GetSize());
        const size_t read = data.empty() ? 0 : file.Read(data.data(), data.size());
        file.Close();
        return XString(data.data(), read);
    }();
    return bundle;
}
} // namespace Velkor
