#pragma once

// Opening and closing rows of a browser's grid layout; only the browsers' sources include it.

class QGridLayout;

namespace QtBrowserGrid
{
// Moves every layout item at or below the row one row down, spans unchanged.
void insertRow(QGridLayout* layout, int row);
// Moves every layout item below the row one row up, spans unchanged.
void removeRow(QGridLayout* layout, int row);
} // namespace QtBrowserGrid
