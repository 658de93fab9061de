/*
 * Hands out predicted cells that are re-read when they stop describing m_StumpPredict, releases
 * the descriptive page's columns, and reads or clears the case's Regr/Modified setting.
 */
#include "appraisal/ReportEngine.h"

#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"

CReportEngine::CReportEngine(c4_Storage* pStorage) : m_pStorage(pStorage)
{
    // Set by every report run; zero until then rather than undefined.
    for (int i = 0; i < kVolumeColumns; ++i) {
        m_ColumnTotals[i] = 0.0;
        m_ColumnFlags[i] = 0;
    }
}

CPredictedCells& CReportEngine::PredictedCells()
{
    // Describes needs the same view and its current size, so a replaced or resized view is read
    // again.
    if (!m_PredictedCells.Describes(m_StumpPredict))
        m_PredictedCells.Read(m_StumpPredict, m_StumpPredict.GetSize());
    return m_PredictedCells;
}

void CReportEngine::ReleaseDescriptiveColumns()
{
    using C = CPredictedCells;
    m_PredictedCells.Release({C::Totht, C::MerchHt, C::MinDbh});
}

bool CReportEngine::IsRegrModified()
{
    return CCaseSettings(m_pStorage->View(GLOBAL_CONFIG)).IsRegrModified();
}

void CReportEngine::ClearRegrModified()
{
    CCaseSettings(*m_pStorage).SetRegrModified(false);
    // Commits at once, apart from the report run's final commit.
    m_pStorage->Commit();
}
