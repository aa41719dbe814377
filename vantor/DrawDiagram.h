#pragma once

// Builds a two-table diagram in memory and draws it into "diagram-1.png" and, without the
// model's border, "diagram-2.png" in the current folder.
void DrawDiagram();
