#pragma once

// The start-up steps of the application configuration: the built-in rows, then every
// document a locator lists.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class IConfigurationLocator;

// "Without MVC", "Without ORM" and their pairing, found or created; nothing is flushed.
void InitMarokaStaticConfigurations(Velkor::Orm::IOrmEntityManager& entityManager);
// Every listed document in list order, each flushed; a failing document raises with the owner
// "Can't load configuration xml file" and the documents after it are not read.
void LoadMarokaCoreConfigurations(Velkor::Orm::IOrmEntityManager& entityManager, const IConfigurationLocator& locator);
} // namespace XmlSerialization
