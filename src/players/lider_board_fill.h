#pragma once
// Fills the leader board from the players the profile lists.
namespace GAME {

class LIDER_BOARD;
class PROFILE;

// Every listed player with a settings file, and always the current player,
// added in list order with the profile's total score.
void FillLiderBoard(LIDER_BOARD& board, PROFILE& profile);

}  // namespace GAME
