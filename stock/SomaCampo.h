#pragma once

#include "platform/Currency.h"

#include <QString>

class RecordSet;

// The sum of a money or quantity column over the record set's visible rows, each value taken to four
// decimals; an empty value counts as 0.
Currency SomaCampo(const RecordSet& rs, const QString& campo);
