/*
 * Builds the nickname list in the constructor's initializer, so each FixedValues object starts
 * with its own full copy.
 */
#include "shell/FixedValues.h"

namespace ostrel::generated {

// The list runs through the same 25 first names four times in the same order, while 20 surnames
// cycle beside them. Each pass starts at a different surname, so no full name occurs twice: Adam,
// at indexes 0, 25, 50 and 75, is paired with Archer, Hale, Ford and Wood. Nothing checks for
// duplicates when an entry is edited.
FixedValues::FixedValues()
    : nicknames{
          "Adam Archer",  "Bella Field",  "Carlos Reed", "Dana Marsh",   "Elias Ford",  "Fiona Rowe",
          "Gavin West",   "Hana Brook",   "Ivan Hill",   "Julia Lake",   "Kai Vale",    "Lena Crane",
          "Marco Hale",   "Nina Gray",    "Oscar Stone", "Petra Frost",  "Quinn Wood",  "Rosa Shore",
          "Samir Blake",  "Tara North",   "Umar Archer", "Vera Field",   "Wes Reed",    "Yara Marsh",
          "Zane Ford",    "Adam Hale",    "Bella Gray",  "Carlos Stone", "Dana Frost",  "Elias Wood",
          "Fiona Shore",  "Gavin Blake",  "Hana North",  "Ivan Archer",  "Julia Field", "Kai Reed",
          "Lena Marsh",   "Marco Ford",   "Nina Rowe",   "Oscar West",   "Petra Brook", "Quinn Hill",
          "Rosa Lake",    "Samir Vale",   "Tara Crane",  "Umar Hale",    "Vera Gray",   "Wes Stone",
          "Yara Frost",   "Zane Wood",    "Adam Ford",   "Bella Rowe",   "Carlos West", "Dana Brook",
          "Elias Hill",   "Fiona Lake",   "Gavin Vale",  "Hana Crane",   "Ivan Hale",   "Julia Gray",
          "Kai Stone",    "Lena Frost",   "Marco Wood",  "Nina Shore",   "Oscar Blake", "Petra North",
          "Quinn Archer", "Rosa Field",   "Samir Reed",  "Tara Marsh",   "Umar Ford",   "Vera Rowe",
          "Wes West",     "Yara Brook",   "Zane Hill",   "Adam Wood",    "Bella Shore", "Carlos Blake",
          "Dana North",   "Elias Archer", "Fiona Field", "Gavin Reed",   "Hana Marsh",  "Ivan Ford",
          "Julia Rowe",   "Kai West",     "Lena Brook",  "Marco Hill",   "Nina Lake",   "Oscar Vale",
          "Petra Crane",  "Quinn Hale",   "Rosa Gray",   "Samir Stone",  "Tara Frost",  "Umar Wood",
          "Vera Shore",   "Wes Blake",    "Yara North",  "Zane Archer",
      } {}

} // namespace ostrel::generated
