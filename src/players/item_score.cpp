/*
 * Draws one score-board row: the 1-based number in the shared big font 250 pixels left of x, a
 * white plate with the thumbnail on it 125 pixels left of x, and three text lines from the owned
 * record to the right. The constructor scales the thumbnail to fit the 130-pixel square; the
 * destructor frees both the sprite and the record.
 */
#include "players/item_score.h"

#include <algorithm>

#include "config/resource_values.h"
#include "engine/renderer.h"
#include "players/finished_puzzle_record.h"
#include "players/screens_shared.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace GAME {

ITEM_SCORE::ITEM_SCORE(unsigned long texture, REG* record, VUZ::JFONT* rowFont)
    : reg(record), font(rowFont) {
    thumb = new JSPRITE(texture);
    // Fit into 130 x 130 keeping the aspect ratio.
    const int w = thumb->imageSize.x;
    const int h = thumb->imageSize.y;
    int fw = kThumbSide, fh = kThumbSide;
    if (w > 0 && h > 0) {
        // The longer side becomes 130 and the other follows the ratio, truncated: a 400 x 300
        // image gives 130 x 97. An image with a zero side keeps 130 x 130.
        if (w >= h)
            fh = static_cast<int>(static_cast<float>(kThumbSide) * static_cast<float>(h) / static_cast<float>(w));
        else
            fw = static_cast<int>(static_cast<float>(kThumbSide) * static_cast<float>(w) / static_cast<float>(h));
    }
    thumb->SetSizePix(fw, fh);
    thumb->SetHotSpot(fw / 2, fh / 2);
}

ITEM_SCORE::~ITEM_SCORE() {
    delete thumb;
    delete reg;
}

int ITEM_SCORE::Render(int yi) {
    const float x = pos.x;
    const float y = static_cast<float>(yi);
    if (VUZ::JFONT* big = screensShared.big) {
        big->align = 0;
        big->SetColor(C_FONT_MAIN_COLOR);
        big->Render(static_cast<int>(x - 250.0f), yi, "%i.", number);
    }
    VUZ::JINGFX* gfx = thumb->renderer;
    // Anisotropic filtering is on only while the plate and thumbnail are drawn, and off again
    // before the text.
    if (gfx) gfx->SetAnisotropic(true);
    const int tw = static_cast<int>(thumb->QuadWidth());
    const int th = static_cast<int>(thumb->QuadHeight());
    if (JSPRITE* plate = screensShared.whiteSplain) {
        // The thumbnail's size plus 10 pixels in width and in height.
        plate->SetSizePix(tw + kPlateExtra, th + kPlateExtra);
        plate->SetHotSpot((tw + kPlateExtra) / 2, (th + kPlateExtra) / 2);
        plate->Render(x - 125.0f, y);
    }
    thumb->Render(x - 125.0f, y);
    if (gfx) gfx->SetAnisotropic(false);

    if (font && reg) {
        const int tx = static_cast<int>(x + 10.0f);
        font->align = 7;
        font->Render(tx, static_cast<int>(y - 30.0f), chTEXT_SCORE_BOARD_ITEM_SCORE, reg->Score);
        font->align = 7;
        font->Render(tx, yi, chTEXT_SCORE_BOARD_ITEM_PIECE, reg->Pieces);
        font->align = 7;
        font->Render(tx, static_cast<int>(y + 30.0f), chTEXT_SCORE_BOARD_ITEM_TIME, 2, reg->Minutes, 2,
                     reg->Seconds);
    }
    return 0;
}

}  // namespace GAME
