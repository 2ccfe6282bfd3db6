#include "edit_history.h"

#include <cstring>

namespace viewer {

using namespace ORSDK2015;

namespace {

bool InScene(FBComponent& component) {
    FBScene& scene = fbhost::Scene();
    return fbhost::IndexIn(fbhost::SceneModels(), &component) >= 0 ||
           fbhost::IndexIn(scene.Devices, &component) >= 0 ||
           fbhost::IndexIn(fbhost::SceneShaders(), &component) >= 0;
}

// A property's value changed by an edit. Made once the edit is made: the first redo, which
// QUndoStack runs as it takes the step, finds it done.
class PropertyEdit : public QUndoCommand {
public:
    PropertyEdit(EditHistory& history, const fbhost::PropertyChange& change)
        : mHistory(history), mProperty(change.property), mBefore(change.before),
          mAfter(change.after), mStepNumber(history.StepNumber()) {
        setText(QString::fromUtf8(fbhost::PropertyName(*mProperty)));
    }

    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override {
        const PropertyEdit* next = static_cast<const PropertyEdit*>(other);
        if (next->mProperty != mProperty || next->mStepNumber != mStepNumber) {
            return false;
        }
        mAfter = next->mAfter;
        // Typed back to what it was: no step at all.
        setObsolete(mAfter == mBefore);
        return true;
    }

    void undo() override { Give(mBefore); }

    void redo() override {
        if (mMade) {
            mMade = false;
            return;
        }
        Give(mAfter);
    }

private:
    void Give(const fbhost::HeldValue& value) {
        {
            EditHistory::Pause pause(mHistory);
            fbhost::SetHeldValue(*mProperty, value);
        }
        emit mHistory.propertyEdited(mProperty);
    }

    EditHistory& mHistory;
    FBProperty* mProperty;
    fbhost::HeldValue mBefore;
    fbhost::HeldValue mAfter;
    int mStepNumber;
    bool mMade = true;
};

// An object put into one of the scene's lists. While undone the step keeps the object out of
// the scene, and destroys it when it is forgotten.
class SceneAddition : public QUndoCommand {
public:
    SceneAddition(EditHistory& history, FBComponent* object, FBPropertyBasicList& list,
                  const QString& what)
        : QUndoCommand(what), mHistory(history), mObject(object), mList(list) {}

    ~SceneAddition() override {
        if (!mInScene) {
            EditHistory::Pause pause(mHistory);
            mObject->FBDelete();
        }
    }

    void undo() override { Move(false); }
    void redo() override { Move(true); }

private:
    void Move(bool intoScene) {
        {
            EditHistory::Pause pause(mHistory);
            if (intoScene) {
                mList.Add(mObject);
            } else {
                fbhost::RemoveFrom(mList, mObject);
            }
        }
        mInScene = intoScene;
        emit mHistory.objectsChanged();
    }

    EditHistory& mHistory;
    FBComponent* mObject;
    FBPropertyBasicList& mList;
    bool mInScene = false;
};

// The transport's range, already changed when the step is taken.
class RangeEdit : public QUndoCommand {
public:
    RangeEdit(EditHistory& history, int oldStart, int oldStop, int start, int stop,
              std::function<void(int, int)> apply)
        : QUndoCommand("Loop range"), mHistory(history), mOldStart(oldStart), mOldStop(oldStop),
          mStart(start), mStop(stop), mApply(std::move(apply)) {}

    void undo() override {
        EditHistory::Pause pause(mHistory);
        mApply(mOldStart, mOldStop);
    }

    void redo() override {
        if (mMade) {
            mMade = false;
            return;
        }
        EditHistory::Pause pause(mHistory);
        mApply(mStart, mStop);
    }

private:
    EditHistory& mHistory;
    int mOldStart, mOldStop, mStart, mStop;
    std::function<void(int, int)> mApply;
    bool mMade = true;
};

} // namespace

EditHistory::Pause::Pause(EditHistory& history) : mHistory(history) {
    mHistory.BeginPause();
}

EditHistory::Pause::~Pause() {
    mHistory.EndPause();
}

EditHistory::EditHistory(QObject* parent) : QObject(parent) {
    connect(&mStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

EditHistory::~EditHistory() {
    if (mListening) {
        fbhost::SetPropertyChangeObserver(nullptr);
    }
    // The steps go while the history can still keep their own changes out of it.
    BeginPause();
    mStack.clear();
}

void EditHistory::Listen() {
    fbhost::SetPropertyChangeObserver(this);
    mListening = true;
}

void EditHistory::MarkSaved() {
    mStack.setClean();
    EndStep();
}

void EditHistory::Forget() {
    Pause pause(*this);
    mStack.clear();
    EndStep();
}

void EditHistory::EndStep() {
    ++mStepNumber;
}

void EditHistory::Undo() {
    EndStep();
    if (mStack.canUndo()) {
        mStack.undo();
        emit stepped();
    }
}

void EditHistory::Redo() {
    EndStep();
    if (mStack.canRedo()) {
        mStack.redo();
        emit stepped();
    }
}

void EditHistory::AddToScene(FBComponent* object, FBPropertyBasicList& sceneList,
                             const QString& what) {
    EndStep();
    mStack.push(new SceneAddition(*this, object, sceneList, what));
}

void EditHistory::RangeChanged(int oldStart, int oldStop, int start, int stop,
                               std::function<void(int, int)> apply) {
    EndStep();
    mStack.push(new RangeEdit(*this, oldStart, oldStop, start, stop, std::move(apply)));
}

bool EditHistory::Observes(FBProperty& property) {
    if (!mListening || mPaused > 0) {
        return false;
    }
    // Selecting is not editing: the host's users select all the time, and an undo that only
    // selects again is not the one they meant.
    if (std::strcmp(fbhost::PropertyName(property), "Selected") == 0) {
        return false;
    }
    FBComponent* owner = fbhost::PropertyOwner(property);
    return owner && InScene(*owner);
}

void EditHistory::Changed(const fbhost::PropertyChange& change) {
    if (change.inNotification) {
        return;
    }
    mStack.push(new PropertyEdit(*this, change));
    emit propertyEdited(change.property);
}

} // namespace viewer
