#pragma once
// The window's undo history (Qt's QUndoStack): every edit of the scene made in the window.
//
// Edits of properties are heard from the SDK as they happen, whoever makes them: the property
// editor, the shader's own panel (which writes through the SDK's property calls and tells
// nobody), a binding chosen in either. So a step undone gives the property back its value
// through the same calls, and the HUD binds again as after any change. Writes that are no
// edits are kept out: those of a drawing pass, of a load, of the history's own undo and redo,
// of the selection, and a binding's answers to a list change, which the HUD gives again when
// that change is undone or redone. Objects added to the scene and the transport's range are
// steps too.
//
// Changes of one property merge into one step until something ends the step (a click, a
// focus change, Enter, an undo): typing a name is one step, each click another.

#include <functional>

#include <QObject>
#include <QUndoStack>

#include <fbhost/fbhost.h>

namespace viewer {

class EditHistory : public QObject, private fbhost::PropertyChangeObserver {
    Q_OBJECT
public:
    explicit EditHistory(QObject* parent = nullptr);
    ~EditHistory() override;

    // Starts hearing the SDK's changes; none is an edit before.
    void Listen();
    const QUndoStack& Stack() const { return mStack; }

    // Whether the scene differs from its saved (or opened) state by a step.
    bool IsModified() const { return !mStack.isClean(); }
    // The scene as it is now is the one saved.
    void MarkSaved();
    // Forgets every step, the scene as it is now being saved (opened, or made anew). An object
    // an undo took out of the scene is destroyed.
    void Forget();
    // The next change is a step of its own, however like the last one it is.
    void EndStep();
    void Undo();
    void Redo();

    // Puts an object the scene does not hold yet into one of its lists, as a step; undone, the
    // object leaves the list and is kept for a redo.
    void AddToScene(ORSDK2015::FBComponent* object, ORSDK2015::FBPropertyBasicList& sceneList,
                    const QString& what);
    // A change of the transport's range, already made, as a step; apply sets a range.
    void RangeChanged(int oldStart, int oldStop, int start, int stop,
                      std::function<void(int start, int stop)> apply);

    // While one lives, no change is an edit.
    class Pause {
    public:
        explicit Pause(EditHistory& history);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        EditHistory& mHistory;
    };
    void BeginPause() { ++mPaused; }
    void EndPause() { --mPaused; }
    // Numbers steps apart: a change merges into the step it came after only while this holds.
    int StepNumber() const { return mStepNumber; }

signals:
    void modifiedChanged(bool modified);
    // After an undo or redo: what the views show may be out of date.
    void stepped();
    // An edit of a property, or its undo or redo.
    void propertyEdited(ORSDK2015::FBProperty* property);
    // The scene's objects came or went by an undo or redo.
    void objectsChanged();

private:
    bool Observes(ORSDK2015::FBProperty& property) override;
    void Changed(const fbhost::PropertyChange& change) override;

    QUndoStack mStack;
    bool mListening = false;
    int mPaused = 0;
    int mStepNumber = 0;
};

} // namespace viewer
