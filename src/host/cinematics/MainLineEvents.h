/*
 * Declares the parameter sets for events on the camera rig's path. The classes are nearly pure
 * data: scripts read the code through `GetEvtType`, ask `NeedLoad` before the path plays, and then
 * read the fields of the concrete class. Nothing here ties a class to a code, so the two have to
 * be matched in the authored data.
 */
#pragma once

#include "engine/camerapath/SplinePath.h"
#include "engine/math/Vector4.h"
#include "host/cinematics/CamPathEvt.h"

/// Base of the events of the camera rig's path. The class says which parameters there are, and the authored code what
/// the scripts do with them.
class CamMainLineEvt : public CamPathEvt {
public:
    // No derived class sets a default of its own, so any newly made event reports 100 until its
    // code is authored.
    MainEventType m_type = MainEventType::敌怪出生_按路径移动;

    int GetEvtType() const override;
};

class BlackUIEvt : public CamMainLineEvt {
public:
    // 0 puts the curtain on and 1 takes it off, so the number must not be read as an "off/on"
    // flag.
    BLKUIType m_uiType = BLKUIType::黑幕打开;
    float m_speed = 1.0f;
};

// Carries free parameters, which are told apart by their keys. The key ranges do not overlap:
// integers use 1 to 15, floats 101 to 115, texts 201 to 210. New entries in a list all start with
// its first key, and nothing here rejects duplicates.
class CamMLComEvt : public CamMainLineEvt {
public:
    std::string m_desc;
    List<Ref<CamMLInt>> intList;
    List<Ref<CamMLFloat>> floatList;
    List<Ref<CamMLString>> stringList;
};

// Has no parameters; its class and code say everything.
class CamPathFinishEvt : public CamMainLineEvt {};

class ColliderBornEvt : public CamMainLineEvt {
public:
    /// It stays in place, moves with the main path, or moves along a path of its own.
    enum class MoveType { 原地不动 = 0, 随整体路径移动 = 1, 配置移动路径 = 2 };

    std::string colliderName;
    std::string pathRes;
    Vector3 pos_offset;
    Vector3 rot_offset;
    MoveType m_mvType = MoveType::原地不动;
    int m_skillId = 0;
    // Starts as 0, which is none of the named kinds (10, 100, 1000), so it stays recognisable as
    // not chosen. `EnvoSkillEvt` and `MainSkillEvt` start at 10 instead.
    FTSkillType m_stType{};
    int m_lv = 1;
    float m_speed = 0.0f;

    bool NeedLoad() const override;
};

class EnvoDropEvt : public CamMainLineEvt {
public:
    /// Once, or repeating.
    enum class DropCCType { 单次 = 0, 循环 = 1 };

    int m_dropId = 0;
    float m_cd = 10.0f;
    DropCCType m_exType = DropCCType::单次;
    int m_dura = 0;

    bool NeedLoad() const override;
};

class EnvoSkCtrlEvt : public CamMainLineEvt {
public:
    // 0 pauses and 1 resumes, the reverse of what a flag of this name would suggest.
    PauseOrDo m_pause = PauseOrDo::暂停循环;
    // This enum adds 0 for every kind of skill; its other values, 10, 100 and 1000, equal those of
    // `FTSkillType`, so the numbers can be compared with an `EnvoSkillEvt`'s.
    EnvoSkillType m_stType = EnvoSkillType::所有类型的技能;
    int m_prio = 9999;
};

class EnvoSkillEvt : public CamMainLineEvt {
public:
    int m_skillId = 0;
    FTSkillType m_stType = FTSkillType::普攻;
    int m_lv = 1;
    EnvoExcuteType m_exType = EnvoExcuteType::单次释放;
    float m_cd = 10.0f;
    int m_atk = 0;
    int m_prio = 10;
    int m_dura = 0;

    bool NeedLoad() const override;
};

class FightUIEvt : public CamMainLineEvt {
public:
    // Despite the field's name, 0 hides and 1 shows; testing it as a boolean would invert it.
    YCOrXs hide = YCOrXs::隐藏;
};

class HKLChangeEvt : public CamMainLineEvt {
public:
    // The values start at 1, so 0 is no valid scene type; the default is 2, the air.
    FTSceneType hkl = FTSceneType::空战;
};

class MLTrigerObj : public CamMainLineEvt {
public:
    int idx = 1;
    // 0 activates and 1 closes.
    tgType opOrCls = tgType::激活;
};

class MainSkillEvt : public CamMainLineEvt {
public:
    int m_skillId = 0;
    FTSkillType m_stType = FTSkillType::普攻;
    int m_lv = 1;
    // Unlike `EnvoExcuteType`, this enum has a third mode, 2, which repeats with a growing
    // cooldown; values 0 and 1 mean the same in both.
    FSExcuteType m_exType = FSExcuteType::单次释放;

    bool NeedLoad() const override;
};

class MainStayEvt : public CamMainLineEvt {};

class MonsterBornEvt : public CamMainLineEvt {
public:
    std::string mstGroupID;
    std::string pathRes;
    Vector3 pos_offset;
    Vector3 rot_offset;

    bool NeedLoad() const override;
};

class MstBornStayEvt : public CamMainLineEvt {
public:
    std::string mstId;
    Vector3 pos_offset;
    Vector3 rot_offset;
    bool weaponAim = false;
    bool followPath = false;
    // Chooses between a given skill and the one in the monster table; the default is the given
    // one.
    FTCDataType m_cType = FTCDataType::指定技能ID_F_;
    int m_skillId = 0;
    // Starts as 0, outside the named kinds, as in `ColliderBornEvt`.
    FTSkillType m_stType{};
    int m_lv = 1;
    float m_cd = 10.0f;

    bool NeedLoad() const override;
};

class NextPathEvt : public CamMainLineEvt {
public:
    // Empty until a scene assigns it, so readers must allow for no next path.
    Ref<SplinePath> m_next;
};

class PlayerAnimEvt : public CamMainLineEvt {
public:
    PlayerAnimType m_animType = PlayerAnimType::入场动作;
};

class PlayerRePosEvt : public CamMainLineEvt {
public:
    float m_speed = 1.0f;
};

class ViewChangeEvt : public CamMainLineEvt {
public:
    ViewType viewType = ViewType::前进视角_追背;
    Vector4 limt{90.0f, 95.0f, 95.0f, 95.0f};
    // Either 1 or -1; 0 is not a direction.
    FWDType fwd = FWDType::正向;
};
