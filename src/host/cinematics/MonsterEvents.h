#pragma once

#include "engine/camerapath/SplinePath.h"
#include "host/cinematics/CamPathEvt.h"

/// Base of the events of a monster's path. The class says which parameters there are, and the authored code what
/// the scripts do with them.
class MonsterEvt : public CamPathEvt {
public:
    MonsterEventType m_type = MonsterEventType::原地停留;

    int GetEvtType() const override;
};

class MstComEvt : public MonsterEvt {
public:
    std::string m_desc;
    List<Ref<CamMLInt>> intList;
    List<Ref<CamMLFloat>> floatList;
    List<Ref<CamMLString>> stringList;
};

class MstDropEvt : public MonsterEvt {
public:
    /// Once, or repeating.
    enum class DropCCType { 单次 = 0, 循环 = 1 };

    int m_dropId = 0;
    float m_cd = 10.0f;
    DropCCType m_exType = DropCCType::单次;
    int m_dura = 0;

    bool NeedLoad() const override;
};

class MstNextPath : public MonsterEvt {
public:
    Ref<SplinePath> m_next;
};

class MstSkillEvt : public MonsterEvt {
public:
    FTCDataType m_cType = FTCDataType::指定技能ID_F_;
    int m_skillId = 0;
    FTSkillType m_stType{};
    int m_lv = 1;
    FSExcuteType m_exType = FSExcuteType::单次释放;
    float m_cd = 10.0f;
    float m_cdAdd = 1.0f;
    bool m_levelAdd = false;
    int m_lvAdd = 1;

    bool NeedLoad() const override;
};

class MstStayEvt : public MonsterEvt {
public:
    /// All stop when the first monster arrives, each stops as it arrives, or only the first does.
    enum class StayType { 首个怪到达节点后全体停留 = 0, 每个怪到达节点后自身停留 = 1, 首个怪到达节点后自身停留 = 2 };

    StayType m_stType = StayType::首个怪到达节点后全体停留;
};
