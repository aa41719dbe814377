#pragma once

namespace Diagram
{
namespace ERD
{
// Registers the compiled-in banners and row icons (":/Banner/...", ":/DiagramImages/...").
void InitResources();
} // namespace ERD
} // namespace Diagram
