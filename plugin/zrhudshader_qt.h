#pragma once
// The calls that differ between the Qt releases the host has embedded (Qt 4.8, 5.15, 6), kept
// here so that the plug-in's other files read the same for each.
//
// The resource bundle needs nothing here: rcc writes its registration for every one of them.

#include <QImage>
#include <QtGlobal>

#if QT_VERSION >= 0x060000

// Qt 6 has no QGLWidget. This is its convertToGLFormat for the images the plug-in loads: RGBA
// bytes, not premultiplied, in OpenGL's bottom-up row order; a null image stays null.
inline QImage ToGLFormat(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGBA8888).mirrored();
}

#else

#include <QGLWidget>

// RGBA bytes in OpenGL's bottom-up row order.
inline QImage ToGLFormat(const QImage& image) {
    return QGLWidget::convertToGLFormat(image);
}

#endif
