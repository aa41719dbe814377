#pragma once

#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace DiagramLogicTest
{
// Loads a project file into the store as the export does; an empty project (and a failed check
// that names the exception) when the load throws.
inline OrmModel::XProject LoadProjectFile(LoaderTest::CLoaderStore& s, const std::string& file)
{
    OrmModel::XProject project;
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] {
                  std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
                  XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
                  project = loader.LoadProject(*preloader, s.cfg, true);
              }));
    return project;
}
} // namespace DiagramLogicTest
