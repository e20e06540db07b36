#pragma once
#include <string>
#include <vector>

// Field names of the photo database's tables Books and Photos, in the order the readers and
// writers of this folder bind them.
namespace sorrelby::photo::tables {

// Books without ID: BookLabel, BookDescription, BreakInches4 to BreakInches6.
const std::vector<std::string>& BookFields();
// Photos without ID: BookLabel, GroupLabel, PhotoLabel, PhotoPic, DataPic,
// TonsPerAcreBreak1 to 7, Oto3FL, TotalFL, AverageDuffDepth, AverageFuelbedDepth, VegType, Activity.
const std::vector<std::string>& PhotoFields();
// True for the numeric fields of either table.
bool IsNumericField(const std::string& field);

std::string BookFieldList();  // "BookLabel, BookDescription, ..."
std::string PhotoFieldList(); // "BookLabel, GroupLabel, ..."

} // namespace sorrelby::photo::tables
