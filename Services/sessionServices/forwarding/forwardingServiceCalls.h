#pragma once

// The session-service calls of the tool: each one made on a new object of its service class, as
// the services are stateless objects made for one call.

namespace Services
{
// Installs them, once for the process: the tool's start-up calls it before it runs the
// controllers.
void InstallSessionServices();
} // namespace Services
