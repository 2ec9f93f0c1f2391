#pragma once

#include <QString>

#include <optional>

// The postal-code look-up behind the 〒 buttons: says when the dictionary is
// missing, runs the component's search and gives the information block with
// the chosen code and address; nothing when the block is to stay as it is
// (nothing chosen, a block already filled, no component).
std::optional<QString> lookUpPostalBlock(const QString& block);
