#pragma once
// The shader's life as Qt sees it. The layout and the panel keep the shader's address across
// host calls; this object lives and dies with the shader, so that they learn when it is gone
// (destroyed()) and when its markers were read back from a scene (markersRetrieved()).

#include <QObject>

class ZRHUDShaderLifetime : public QObject {
    Q_OBJECT
public:
    // Qt 4's signals are protected: the shader tells through this.
    void NotifyMarkersRetrieved() { emit markersRetrieved(); }

signals:
    void markersRetrieved();
};
