#pragma once

// The application layer between the framework's application and the plug-in layer; it adds
// nothing of its own.

#include "vkApplication/vkApp/application.h"

namespace Velkor
{

class CApplicationWithLibraries : public CApplication
{
public:
    CApplicationWithLibraries(int& argc, char** argv) : CApplication(argc, argv) {}
};

class CVkLibrariesLoader
{
public:
    CVkLibrariesLoader() {}
};

} // namespace Velkor
