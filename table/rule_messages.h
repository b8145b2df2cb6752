// Every text the table writes on its message line, exactly as the player sees it;
// the blanks are part of each text.
#pragma once

#include <string_view>

namespace twofold {

inline constexpr std::string_view kSelectOrDeal = "       Select or deal a card!        ";
inline constexpr std::string_view kNoMoveFromOrderedArea = "     No move from ordered area!     ";
inline constexpr std::string_view kNotAnOrderedStack = "        Not an ordered stack!        ";
inline constexpr std::string_view kNotEnoughSpaces = "   Not enough spaces to move stack!  ";
inline constexpr std::string_view kCantMoveThere = "    Can't move to that location!    ";
inline constexpr std::string_view kStackTooLarge = "     Stack too large for screen!     ";
inline constexpr std::string_view kCardAlreadyThere = "   Card already in that location!    ";
inline constexpr std::string_view kWrongSuit = "              Wrong suit!            ";
inline constexpr std::string_view kCardOutOfOrder = "          Card out of order!         ";
inline constexpr std::string_view kPlayAnAce = "            Play an Ace!            ";
inline constexpr std::string_view kNoKingOnCard = "  Can't put a king on another card!  ";
inline constexpr std::string_view kIllegalMove = "            Illegal move!            ";
inline constexpr std::string_view kAllCardsDealt = "          All cards dealt!           ";
inline constexpr std::string_view kDealtPileEmpty = "         Dealt pile empty!           ";
inline constexpr std::string_view kPlayableDeal = "           Playable  deal!            ";
inline constexpr std::string_view kOrderedMove = "           Ordered   move!            ";

// A game file that cannot be used: a new shuffled deal is laid out instead.
inline constexpr std::string_view kNoSavedGame = "   No saved game: new deal instead   ";
inline constexpr std::string_view kNoDealToReplay = "  No deal to replay: new deal instead";
inline constexpr std::string_view kDamagedGameFile = "  Game file damaged: new deal instead";

}  // namespace twofold
