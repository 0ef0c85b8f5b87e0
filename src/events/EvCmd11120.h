// Move a picture: the number, the destination, zoom, transparency, the tone and the effect at the end of the
// move, the move time and whether to wait.
#pragma once

#include "EvCmdPicture.h"

class TFormEvCmd11120 : public TFormEvCmdPicture {
    Q_OBJECT
public:
    explicit TFormEvCmd11120(QWidget* Owner);
};
