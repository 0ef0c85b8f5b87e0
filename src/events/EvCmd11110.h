// Show a picture: the number, the file, the position, the scrolling, zoom, transparency, the transparent
// colour, the tone and the effect.
#pragma once

#include "EvCmdPicture.h"

class TFormEvCmd11110 : public TFormEvCmdPicture {
    Q_OBJECT
public:
    explicit TFormEvCmd11110(QWidget* Owner);
};
