#pragma once

#include <vector>

#include <QString>

// One cell's text before and after a change the user made.
struct CellChange {
    int row = 0;
    int column = 0;
    QString before;
    QString after;
};

using CellChanges = std::vector<CellChange>;
