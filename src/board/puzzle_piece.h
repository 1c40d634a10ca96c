#pragma once
#include "engine/points.h"
#include "widgets/raster_cut_vector.h"

class JSPRITE;

namespace VUZ {
class ST_RANDOM;
}

namespace GAME {

// What the cut hands a new piece.
struct PIECE_OPT {
    unsigned long texture = 0;      // the cut piece image; the new sprite takes it over
    JST::iPOINT gridPos{0, 0};      // column (x) and row (y)
    JST::iPOINT dest{0, 0};         // scatter point where the fly-in ends
    JST::iPOINT cellSize{0, 0};     // cell width and height
    JST::iPOINT flyFrom{0, 0};      // start of the fly-in, outside the screen
    int trt = 0;                    // quarter turns, 0..3
    bool border = false;            // border piece
};

// One piece of the puzzle board: its place in the grid, turn, group, image and
// outline, and its small animations (lift with shadow, quarter turn about a
// pivot, fade in border-only mode, slide to a destination, glow).
// The position is the sprite's position: the centre of the piece.
// The piece owns its sprite (and so the piece texture) and its outline list.
class PUZZLE_PIECES {
public:
    PUZZLE_PIECES() = default;
    ~PUZZLE_PIECES();
    PUZZLE_PIECES(const PUZZLE_PIECES&) = delete;
    PUZZLE_PIECES& operator=(const PUZZLE_PIECES&) = delete;

    // Takes the outline list (its anchor); called before InitPiece.
    void SetPoints(VUZ::JINCUTVECTOR* anchor);
    // Sets the piece up; the speed factor is the next draw of the game's
    // random generator (or of the one given).
    void InitPiece(PIECE_OPT opt);
    void InitPiece(PIECE_OPT opt, VUZ::ST_RANDOM* random);

    // One frame of lift, turn, fade (fadeOut: border-only mode) and slide.
    void Update(bool fadeOut);
    void Update(bool fadeOut, float dt);
    void Render();
    void Render(float x, float y);
    void RenderHelp(float k);
    void RenderShadow();
    void RenderShadow(float x, float y);

    void Move(float dx, float dy);
    // Starts a quarter turn clockwise about (px, py); nothing on a locked piece.
    void ChangeRot(float px, float py);
    // One step of a running quarter turn.
    void Rotation();
    // alpha exactly 1 and the position strictly inside the rectangle.
    bool PieceInFrame(int x1, int y1, int x2, int y2) const;
    // Turns the outline by trt quarter turns (after loading a saved game).
    void RotationPoint();
    // A slide to p that takes one second.
    void SetDestPoint(JST::iPOINT p);
    void SetPos(int x, int y);
    void GetPos(float* x, float* y) const;
    // Where the piece comes to rest: its position, except on an axis where it
    // is still sliding (the fly-in, a sort), which gives its destination.
    void GetRestingPos(float* x, float* y) const;
    int GetPosX() const;
    int GetPosY() const;

    int row = 0;
    int col = 0;
    JST::iPOINT cellSize{0, 0};
    int trt = 0;             // quarter turns clockwise, 0..3
    int nstr = 0;            // group number, 0 = loose
    bool selected = false;
    bool border = false;
    bool highlight = false;
    int BK = 0;              // 1: in the pocket
    float lift = 0.0f;       // 0..1
    int liftDir = 0;         // 1 rising, -1 falling, 0 at rest
    float turnProgress = 0.0f;
    VUZ::JINCUTVECTOR* shape = nullptr;  // outline anchor: 24 points about the centre
    bool hint = false;
    float alpha = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    float turnStartX = 0.0f, turnStartY = 0.0f;
    JST::iPOINT velocity{0, 0};  // slide speed, pixels per second
    bool locked = false;
    JST::iPOINT dest{0, 0};
    JSPRITE* sprite = nullptr;

private:
    void TurnOutlineQuarter();
    void RenderAt(bool own, float x, float y);
    void RenderHelpAt(float k, bool own, float x, float y);
    void RenderShadowAt(float x, float y);
};

}  // namespace GAME
