// SPDX-License-Identifier: GPL-3.0-or-later
// GIF files: whether the blocks of one are all there.
#pragma once

#include <QByteArray>

namespace formats {

enum class GifShape { NotGif, Cut, Whole };

// Walks a GIF's blocks. Qt's reader shows what it decoded of an image whose
// data ends early, so a file cut inside a block counts as cut. Data that ends
// at a block boundary after an image is whole (many writers leave out the
// trailer).
GifShape gifShape(const QByteArray& bytes);

}  // namespace formats
