#pragma once
// Cutting the picture into interlocking pieces: the grid and its jittered cut
// lines with tabs, every piece's outline, and each piece's texture (flood-fill
// copy, emboss, feathered edge), turn, scatter point and fly-in start.
//
// The cut is deterministic: the grid, the lines and the outlines depend only on
// the picture's pixel size and the options; the tab sides and node offsets
// come from the stateless hash, and the random generator is seeded with 0 at
// the start of every cut.
//
// The board keeps one PUZZLE_CUT. It copies its cut options in (Min,
// sideRatio, distort, rt, typeborder), calls DrawGrid for the set-up preview
// and Narezator once when play starts (or a saved game is loaded), and takes
// the results out: cols, rows, outline, and from Narezator the pieces (grid
// order; the board owns them from then on), borderPieces, borderStep,
// winGlows and typeborder (set to 0).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/puzzle_piece.h"
#include "engine/points.h"
#include "widgets/raster_tools.h"

namespace VUZ {
class JINGFX;
class ST_RANDOM;
}  // namespace VUZ

namespace GAME {

// The pieces along the longer side for `m` along the shorter one:
// trunc(m / sideRatio + 0.5), divided in float. A ratio that is not a
// positive number counts as 1.
int CutLongerCount(int m, float sideRatio);

class PUZZLE_CUT {
public:
    static constexpr int kOutlinePoints = 24;
    static constexpr int kEarPoints = 7;

    // What Narezator needs besides the options.
    struct SCENE {
        VUZ::JINGFX* gfx = nullptr;        // textures; null: the game object's renderer
        VUZ::ST_RANDOM* random = nullptr;  // null: the game object's generator
        unsigned long picture = 0;         // the picture texture (read, not changed)
        unsigned long gridTexture = 0;     // the board's grid texture, the picture's size
        int playLeft = 0, playTop = 0, playRight = 0, playBottom = 0;  // `playArea`
        JST::iPOINT centre{0, 0};          // centre of the design area
    };

    // --- Options (the board's five cut options) ----------------------------
    int Min = 3;             // pieces along the picture's shorter side
    float sideRatio = 0.75f; // shorter side over longer side
    float distort = 0.0f;    // 0..1
    bool rt = false;         // pieces may be turned
    int typeborder = 0;

    // --- Results -----------------------------------------------------------
    int cols = 0, rows = 0;
    JST::iPOINT pictureSize{0, 0};   // W x H in the picture's own pixels
    JST::iPOINT cellSize{0, 0};      // cellW, cellH
    float d = 0.0f;                  // distortion factor, 0..0.2
    JST::iPOINT texSize{0, 0};       // tw, th (a piece texture is (tw + 1) x (th + 1))
    std::vector<JST::iPOINT> nodes;  // (cols + 1) x (rows + 1) jittered nodes, row by row
    std::vector<JST::iPOINT> outline;  // 24 points per piece, grid order, about the cell centre
    // From Narezator:
    std::vector<PUZZLE_PIECES*> pieces;        // grid order; handed over to the board
    std::vector<PUZZLE_PIECES*> borderPieces;  // clockwise from the top-left corner
    float borderStep = 0.0f;
    int winGlows = 0;

    // Grid values for a picture of W x H pixels: cols, rows (at least 2 each),
    // cell size, d, piece texture size. Also sizes `nodes` and `outline`.
    void ComputeGrid(int W, int H);

    // Works out the grid for the texture's size, jitters the nodes, writes every
    // piece's outline and draws all inner cut lines in the colour; a thick flag
    // of 1 widens them (DrawGrid3px). Texture 0 is not allowed here: the board
    // passes its grid sprite's texture (filled with 0x00FFFFFF first).
    void DrawGrid(unsigned long colour, int thick, unsigned long texture, VUZ::JINGFX* gfx = nullptr);
    // The same on a locked buffer.
    void DrawGrid(unsigned long colour, int thick, const GAMETOOLS::PixelBuffer& buf);

    // Cuts the picture into pieces (textures through the renderer). Runs on
    // the calling thread; the emboss and feathering of the pieces' textures,
    // which do not depend on each other, may use up to three helper threads
    // for the length of the call (same pixels either way). Fills
    // `pieces` (grid order), `borderPieces`, `borderStep`, `winGlows`; sets
    // `typeborder` to 0; leaves the grid texture showing the cut lines as
    // transparent black on opaque white. Pieces left in `pieces` from an
    // earlier cut are not freed: the board owns them.
    void Narezator(const SCENE& scene);

    // One piece's texture: (tw + 1) x (th + 1), copied out of the picture copy
    // by a flood fill from the seed, embossed and feathered.
    unsigned long CutGrid(int seedX, int seedY, unsigned long pictureCopy, unsigned long gridTexture,
                          JST::iPOINT texSize, JST::iPOINT cell, int col, int row, VUZ::JINGFX* gfx);
    // The same into a buffer of (tw + 1) x (th + 1) pixels, cleared to 0.
    void CutGridPixels(int seedX, int seedY, const GAMETOOLS::PixelBuffer& pictureCopy,
                       const GAMETOOLS::PixelBuffer& grid, int col, int row,
                       const GAMETOOLS::PixelBuffer& target) const;
    // The fill's seed for a piece: between the first inner points of its sides.
    JST::iPOINT Seed(int col, int row) const;
    // Centre of a cell in picture pixels (integer halves).
    JST::iPOINT CellCentre(int col, int row) const;
    // The 24 outline points of a piece (grid order index).
    const JST::iPOINT* PieceOutline(int col, int row) const;

    // The seven tab template points, in percent (along, across).
    static void InitPuzzleEar(JST::iPOINT* points);
    // Places the template on the edge (x0, y0) -> (x1, y1); flip negates the
    // across values first.
    static void ChangeCoordFromVector(int x0, int y0, int x1, int y1, JST::iPOINT* points, bool flip);
    // Every neighbour (inside) of a pixel equal to key that is not key becomes
    // translucent white 0x77FFFFFF.
    static void DrawGrid3px(unsigned long key, const GAMETOOLS::PixelBuffer& buf);
    // Emboss, lit from the top left; depth and strength from the width.
    static void DrawBeauty(const GAMETOOLS::PixelBuffer& buf);
    // The same when a box holding every non-zero pixel is known.
    static void DrawBeauty(const GAMETOOLS::PixelBuffer& buf, GAMETOOLS::PixelBox box);
    static void DrawBeauty(unsigned long texture, JST::iPOINT size, VUZ::JINGFX* gfx);
    // Feathers the stair steps along a piece's edge.
    static void SmoothAlpha(const GAMETOOLS::PixelBuffer& buf);
    // The same when a box holding every opaque pixel is known.
    static void SmoothAlpha(const GAMETOOLS::PixelBuffer& buf, GAMETOOLS::PixelBox box);
    static void SmoothAlpha(unsigned long texture, VUZ::JINGFX* gfx);
    // Number of 4-neighbours (inside) whose alpha byte equals the value.
    static int GetPowerPixel(const GAMETOOLS::PixelBuffer& buf, int x, int y, unsigned char alpha);
    // Colour of an opaque 4-neighbour: the last in the order left, right, up,
    // down; 0 when none.
    static uint32_t GetAnyPix(const GAMETOOLS::PixelBuffer& buf, int x, int y);
    // Border pieces of a grid in clockwise order from the top-left corner.
    static void CompleteVectorBorder(const std::vector<PUZZLE_PIECES*>& grid, int cols, int rows,
                                     std::vector<PUZZLE_PIECES*>& out);
    // Frames a texture: its outermost pixels and every pixel where the mask's
    // alpha is 0 become opaque black, or only get alpha 153 when typeborder is
    // not 0.
    void DrawBorder(const GAMETOOLS::PixelBuffer& buf, const GAMETOOLS::PixelBuffer& mask) const;
    void DrawBorder(unsigned long texture, unsigned long mask, VUZ::JINGFX* gfx = nullptr) const;

private:
    void WriteOutlines(int edge, bool vertical, int c, int r, JST::iPOINT start, JST::iPOINT end,
                       const JST::iPOINT* ear);
    void WriteBorderSides();
    JST::iPOINT& Node(int c, int r) { return nodes[static_cast<std::size_t>(r) * (cols + 1) + c]; }
};

// The renderer's texture as a pixel buffer; locks it (null pixels on failure).
GAMETOOLS::PixelBuffer LockPixels(VUZ::JINGFX* gfx, unsigned long texture);

}  // namespace GAME
