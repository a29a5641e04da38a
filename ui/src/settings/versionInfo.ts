// The program's version record as the settings window shows it.
import { invoke } from '../bridge';

export interface VersionInfo {
  version: string;
  build: string;
  build_date: string;
}

export const UNKNOWN_VERSION: VersionInfo = { version: '', build: '', build_date: '' };

export const getAppVersionInfo = () => invoke<VersionInfo>('get_app_version_info');
