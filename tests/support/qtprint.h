#pragma once

#include <QString>

#include <ostream>

/// Lets GoogleTest print QString values in its failure messages.
void PrintTo(const QString& text, std::ostream* out);
