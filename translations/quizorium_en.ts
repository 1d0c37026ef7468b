<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru">
<context>
    <name>AboutWindow</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Компания</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Источник обновления</source>
        <translation>Update source</translation>
    </message>
    <message>
        <source>Загружено (kB)</source>
        <translation>Downloaded (kB)</translation>
    </message>
    <message>
        <source>Установить обновление</source>
        <translation>Install update</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>обновление выключено: </source>
        <translation>updates are off: </translation>
    </message>
    <message>
        <source>в экзаменационном сеансе обновление выключено</source>
        <translation>updates are off in the exam session</translation>
    </message>
    <message>
        <source>В экзаменационном сеансе обновление выключено</source>
        <translation>Updates are off in the exam session</translation>
    </message>
    <message>
        <source>обновляет менеджер пакетов (пакет %1)</source>
        <translation>updated by the package manager (package %1)</translation>
    </message>
    <message>
        <source>Версия: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>AttachmentOpener</name>
    <message>
        <source>Недопустимое имя файла в вопросе: %1</source>
        <translation>The question names a file that is not allowed: %1</translation>
    </message>
    <message>
        <source>Не удалось открыть документ: нет программы просмотра
%1</source>
        <translation>The document could not be opened: the viewer is missing
%1</translation>
    </message>
</context>
<context>
    <name>ConnectionOptionsWindow</name>
    <message>
        <source>Настройки подключения</source>
        <translation>Connection settings</translation>
    </message>
    <message>
        <source>Проверить подключение</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл Student.cert не прочитан</source>
        <translation>The file Student.cert was not read</translation>
    </message>
    <message>
        <source>Подключение прошло успешно.</source>
        <translation>The connection works.</translation>
    </message>
</context>
<context>
    <name>DisciplineChooserDialog</name>
    <message>
        <source>Отсутсвуют данные</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Выберите дисциплину</source>
        <translation>Choose a discipline</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Запустить...</source>
        <translation>Start...</translation>
    </message>
</context>
<context>
    <name>DisciplineModel</name>
    <message>
        <source>Запустить тест</source>
        <translation>Start the test</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Дисциплина</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Язык преподования</source>
        <translation>Language of teaching</translation>
    </message>
    <message>
        <source>ФИО преподователя</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <source>Проводится</source>
        <translation>Held on</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Четверть</source>
        <translation>Quarter</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>Отсутсвуют данные</source>
        <translation>No data</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: закрыто в целях безопасности@Имя входа: закрыто в целях безопасности</source>
        <translation>Connection status@Server name: hidden for security@Database: hidden for security@Login: hidden for security</translation>
    </message>
    <message>
        <source>Статус подключения@Имя сервера:@База данных:@Имя входа:</source>
        <translation>Connection status@Server name:@Database:@Login:</translation>
    </message>
    <message>
        <source>Сохранение результата: ожидание ответа сервера…</source>
        <translation>Saving the result: waiting for the server…</translation>
    </message>
    <message>
        <source>Тестовые задания</source>
        <translation>Test questions</translation>
    </message>
    <message>
        <source>Личные данные</source>
        <translation>Personal data</translation>
    </message>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Подключиться к SQL серверу</source>
        <translation>Connect to the SQL server</translation>
    </message>
    <message>
        <source>Отключиться от SQL сервера</source>
        <translation>Disconnect from the SQL server</translation>
    </message>
    <message>
        <source>Настройки подключения</source>
        <translation>Connection settings</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Завершить сеанс</source>
        <translation>End session</translation>
    </message>
    <message>
        <source>Завершить экзаменационный сеанс: программа закроется</source>
        <translation>End the exam session: the program closes</translation>
    </message>
    <message>
        <source>Язык интерфейса (Ctrl+Shift+L)</source>
        <translation>Interface language (Ctrl+Shift+L)</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
</context>
<context>
    <name>MediaPlayerWindow</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть проигрыватель (Esc)</source>
        <translation>Close the player (Esc)</translation>
    </message>
    <message>
        <source>Закрыть проигрыватель</source>
        <translation>Close the player</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Начать проигрывание</source>
        <translation>Start playing</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Приостановить проигрывание</source>
        <translation>Pause playing</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Отсановить проигрывание</source>
        <translation>Stop playing</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Увеличить громкость</source>
        <translation>Louder</translation>
    </message>
    <message>
        <source>Уменьшить громкость</source>
        <translation>Quieter</translation>
    </message>
    <message>
        <source>Немогу воспроизвести файл. Файл не найден.</source>
        <translation>Cannot play the file. The file was not found.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Да</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Нет</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>PersonalCard</name>
    <message>
        <source>ИКC</source>
        <translation>ICS</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Специальность</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Отделение</source>
        <translation>Education language</translation>
    </message>
    <message>
        <source>Срок обучения</source>
        <translation>Education period</translation>
    </message>
    <message>
        <source>Форма обучения</source>
        <translation>Form of education</translation>
    </message>
    <message>
        <source>Курс</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>Семестр</source>
        <translation>Semester</translation>
    </message>
</context>
<context>
    <name>QuestionListModel</name>
    <message>
        <source>Тема</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Your answer</translation>
    </message>
</context>
<context>
    <name>QuestionPage</name>
    <message>
        <source>Страницу вопроса не удалось открыть. Обратитесь к оператору.</source>
        <translation>The question page could not be opened. Ask the operator.</translation>
    </message>
    <message>
        <source>Вопрос загружается с сервера…
Вы можете отвечать на другие вопросы: этот появится здесь сам, как только сервер ответит.</source>
        <translation>The question is loading from the server…
You can answer other questions: this one appears here by itself as soon as the server answers.</translation>
    </message>
</context>
<context>
    <name>ResultColumns</name>
    <message>
        <source># ИУП</source>
        <translation># IEP</translation>
    </message>
    <message>
        <source>Дисциплина</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Язык преподавания</source>
        <translation>Language of teaching</translation>
    </message>
    <message>
        <source>СБ</source>
        <translation>Max points</translation>
    </message>
    <message>
        <source>НБ</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>КВ</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>КП</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>% по вопросам</source>
        <translation>% by questions</translation>
    </message>
    <message>
        <source>%  по  баллам</source>
        <translation>% by points</translation>
    </message>
    <message>
        <source>Оц. по вопросам</source>
        <translation>Grade by questions</translation>
    </message>
    <message>
        <source>Оц. по баллам</source>
        <translation>Grade by points</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Тема</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Прав. ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>Балл</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>ServerWait</name>
    <message>
        <source>Ожидание ответа сервера…</source>
        <translation>Waiting for the server…</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Карточка студента</source>
        <translation>Student card</translation>
    </message>
    <message>
        <source>Личные данные студента</source>
        <translation>Student&apos;s personal data</translation>
    </message>
    <message>
        <source>* Фамилия</source>
        <translation>* Surname</translation>
    </message>
    <message>
        <source>* Имя</source>
        <translation>* First name</translation>
    </message>
    <message>
        <source>* Отчество</source>
        <translation>* Patronymic</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Информация о специальности</source>
        <translation>About the speciality</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TestTab</name>
    <message>
        <source>отключен</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Выбрать дисциплину</source>
        <translation>Choose a discipline</translation>
    </message>
    <message>
        <source>Выберите дисциплину в соответсвие с вашим @ индивидуальным учебным планом</source>
        <translation>Choose a discipline of your @ individual study plan</translation>
    </message>
    <message>
        <source>Предыдущий вопрос</source>
        <translation>Previous question</translation>
    </message>
    <message>
        <source>выбрать предыдущий вопрос</source>
        <translation>go to the previous question</translation>
    </message>
    <message>
        <source>Предыдущая страница</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Просмотреть предыдущую страницу в вопросе</source>
        <translation>Show the question&apos;s previous page</translation>
    </message>
    <message>
        <source>Следующая страница</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Просмотреть следующую страницу в вопросе</source>
        <translation>Show the question&apos;s next page</translation>
    </message>
    <message>
        <source>Следующий вопрос</source>
        <translation>Next question</translation>
    </message>
    <message>
        <source>Выбрать следующий вопрос</source>
        <translation>Go to the next question</translation>
    </message>
    <message>
        <source>Масштаб страницы</source>
        <translation>Page zoom</translation>
    </message>
    <message>
        <source>Таймер (в сек.):</source>
        <translation>Timer (sec.):</translation>
    </message>
    <message>
        <source>Таймер, секунды</source>
        <translation>Timer, seconds</translation>
    </message>
    <message>
        <source>Завершить тест</source>
        <translation>Finish the test</translation>
    </message>
    <message>
        <source>Вопросы теста</source>
        <translation>Test questions</translation>
    </message>
    <message>
        <source>Страница вопроса</source>
        <translation>Question page</translation>
    </message>
    <message>
        <source>Клавиша с буквой ответа отмечает его, PageUp и PageDown переходят между вопросами, Ctrl+PageUp и Ctrl+PageDown между страницами вопроса</source>
        <translation>The key of an answer&apos;s letter marks it, PageUp and PageDown move between questions, Ctrl+PageUp and Ctrl+PageDown between the question&apos;s pages</translation>
    </message>
    <message>
        <source>Раскладка клавиатуры: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Keyboard layout: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>TestView</name>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>отключен</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>assembly</name>
    <message>
        <source>Шаблон выборки этой дисциплины повреждён: %1. Тест не сформирован; обратитесь к администратору.</source>
        <translation>The selection template of this discipline is damaged: %1. No test was made; ask the administrator.</translation>
    </message>
    <message>
        <source>в его списке тем (DetailViborka) у темы «%1» %2</source>
        <translation>in its topic list (DetailViborka) the topic «%1» has %2</translation>
    </message>
    <message>
        <source>У дисциплины не заполнено поле %1; тест не может быть запущен.</source>
        <translation>The discipline&apos;s field %1 is empty; the test cannot start.</translation>
    </message>
    <message>
        <source>Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) — %1 с, число вопросов шаблона выборки (allvop) — %2; из них не получается допустимое ограничение времени. Тест не может быть запущен; обратитесь к администратору.</source>
        <translation>The test time of this discipline is wrong: time per question (timer_vop) %1 s, questions of the selection template (allvop) %2; they give no valid time limit. The test cannot start; ask the administrator.</translation>
    </message>
    <message>
        <source>его список тем (DetailViborka) не читается</source>
        <translation>its topic list (DetailViborka) cannot be read</translation>
    </message>
    <message>
        <source>его список тем (DetailViborka) не содержит ни одной темы</source>
        <translation>its topic list (DetailViborka) holds no topic</translation>
    </message>
    <message>
        <source>нет значения %1</source>
        <translation>no value %1</translation>
    </message>
    <message>
        <source>значение %1 («%2») не является целым числом</source>
        <translation>the value %1 («%2») is not a whole number</translation>
    </message>
    <message>
        <source>значение %1 отрицательно (%2)</source>
        <translation>the value %1 is negative (%2)</translation>
    </message>
    <message>
        <source>в его списке тем (DetailViborka) вопросов по %1 %2 меньше, чем шаблон берёт в тест (%3 из %4)</source>
        <translation>in its topic list (DetailViborka) there are fewer questions of %1 %2 than the template takes (%3 of %4)</translation>
    </message>
    <message>
        <source>баллу</source>
        <translation>points</translation>
    </message>
    <message>
        <source>балла</source>
        <translation>points</translation>
    </message>
    <message>
        <source>В банке вопросов этой дисциплины недостаточно вопросов для её шаблона выборки. Тест не сформирован; обратитесь к администратору.</source>
        <translation>The question bank of this discipline has too few questions for its selection template. No test was made; ask the administrator.</translation>
    </message>
    <message>
        <source>Шаблон выборки этой дисциплины не содержит вопросов. Тест не сформирован; обратитесь к администратору.</source>
        <translation>The selection template of this discipline holds no questions. No test was made; ask the administrator.</translation>
    </message>
    <message>
        <source>Произошла ошибка во время выполнения транзакции.</source>
        <translation>An error occurred during the transaction.</translation>
    </message>
    <message>
        <source>студента с ИКС %1 нет в базе данных</source>
        <translation>there is no student with ICS %1 in the database</translation>
    </message>
    <message>
        <source>студент не может войти</source>
        <translation>the student cannot sign in</translation>
    </message>
    <message>
        <source>дисциплины нет среди дисциплин студента в текущей аттестации</source>
        <translation>the discipline is not among the student&apos;s disciplines of the current attestation</translation>
    </message>
    <message>
        <source>тест по этой дисциплине сейчас не начать</source>
        <translation>a test of this discipline cannot start now</translation>
    </message>
    <message>
        <source>Сохранённый ход теста по дисциплине «%1» не прошёл проверку и не может быть продолжен. Обратитесь к оператору.</source>
        <translation>The saved progress of the test of «%1» failed its check and cannot go on. Ask the operator.</translation>
    </message>
    <message>
        <source>в журнале нет вопросов теста</source>
        <translation>the journal holds no questions of the test</translation>
    </message>
    <message>
        <source>у банка дисциплины нет текущего шаблона выборки</source>
        <translation>the discipline&apos;s bank has no current selection template</translation>
    </message>
    <message>
        <source>шаблон выборки дисциплины не составляет теста</source>
        <translation>the discipline&apos;s selection template makes no test</translation>
    </message>
    <message>
        <source>вопрос %1 сверх шаблона выборки: тест был уже составлен</source>
        <translation>question %1 is beyond the selection template: the test was already complete</translation>
    </message>
    <message>
        <source>вопроса %1 нет среди вопросов банка дисциплины, из которых шаблон выборки составляет тест</source>
        <translation>question %1 is not among the bank&apos;s questions the selection template draws from</translation>
    </message>
    <message>
        <source>вопрос %1 повторяется</source>
        <translation>question %1 repeats</translation>
    </message>
    <message>
        <source>вопрос %1 сверх того, что шаблон выборки берёт вопросов его баллов и темы</source>
        <translation>question %1 is beyond what the selection template takes of its points and topic</translation>
    </message>
    <message>
        <source>вопросов %1, а шаблон выборки составляет тест не меньше чем из %2</source>
        <translation>there are %1 questions, and the selection template makes a test of no fewer than %2</translation>
    </message>
    <message>
        <source>в журнале нет времени начала работы с тестом или его последней записи</source>
        <translation>the journal has no start time of the test or no last entry</translation>
    </message>
    <message>
        <source>время в журнале не сходится: последняя запись раньше начала работы с тестом</source>
        <translation>the journal&apos;s times disagree: the last entry is before the test began</translation>
    </message>
    <message>
        <source>по журналу прошло %1 с, а по часам компьютера за время работы программы с тестом — %2 с</source>
        <translation>by the journal %1 s passed, by the computer&apos;s clock while the program ran the test %2 s</translation>
    </message>
    <message>
        <source>можно сдать сегодня</source>
        <translation>can be taken today</translation>
    </message>
    <message>
        <source>не создана выборка</source>
        <translation>no selection template</translation>
    </message>
    <message>
        <source>оценка выставлена отделом контроля и оценки</source>
        <translation>graded by the assessment office</translation>
    </message>
    <message>
        <source>не указана дата проведения контроля</source>
        <translation>no assessment date set</translation>
    </message>
    <message>
        <source>сдаётся %1</source>
        <translation>taken on %1</translation>
    </message>
</context>
<context>
    <name>clock</name>
    <message>
        <source>осталось %1:%2</source>
        <translation>%1:%2 left</translation>
    </message>
</context>
<context>
    <name>config</name>
    <message>
        <source>адрес обновления «%1» не является адресом</source>
        <translation>the update address «%1» is not an address</translation>
    </message>
    <message>
        <source>адрес обновления не должен содержать имя входа и пароль: этот файл читают все учётные записи</source>
        <translation>the update address must not hold a login and password: every account reads this file</translation>
    </message>
    <message>
        <source>адрес обновления «%1» должен начинаться с https:// (http:// — только к этому компьютеру)</source>
        <translation>the update address «%1» must begin with https:// (http:// only to this computer)</translation>
    </message>
    <message>
        <source>имя драйвера ODBC пусто или содержит управляющие символы</source>
        <translation>the ODBC driver name is empty or holds control characters</translation>
    </message>
    <message>
        <source>название компании пусто или содержит управляющие символы</source>
        <translation>the company name is empty or holds control characters</translation>
    </message>
    <message>
        <source>trust_server_certificate принимает yes или no, а не «%1»</source>
        <translation>trust_server_certificate takes yes or no, not «%1»</translation>
    </message>
    <message>
        <source>открытый ключ обновлений должен состоять из 64 шестнадцатеричных цифр</source>
        <translation>the update public key must be 64 hexadecimal digits</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>строка %1: %2; действует значение сборки</source>
        <translation>line %1: %2; the build&apos;s value applies</translation>
    </message>
    <message>
        <source>строка %1: %2; сертификат сервера проверяется</source>
        <translation>line %1: %2; the server certificate is checked</translation>
    </message>
    <message>
        <source>строка %1: неизвестный ключ %2 в разделе [%3]</source>
        <translation>line %1: unknown key %2 in section [%3]</translation>
    </message>
    <message>
        <source>строка %1: ключ %2 уже задан в строке %3</source>
        <translation>line %1: key %2 is already set on line %3</translation>
    </message>
    <message>
        <source>строка %1: заголовок раздела должен быть вида [имя]</source>
        <translation>line %1: a section header reads [name]</translation>
    </message>
    <message>
        <source>строка %1: ожидается «ключ = значение»</source>
        <translation>line %1: «key = value» expected</translation>
    </message>
    <message>
        <source>строка %1: ключ вне раздела</source>
        <translation>line %1: key outside a section</translation>
    </message>
    <message>
        <source>файл настройки %1 не используется: %2; действуют значения сборки</source>
        <translation>the settings file %1 is not used: %2; the build&apos;s values apply</translation>
    </message>
    <message>
        <source>файл настройки %1 не используется</source>
        <translation>the settings file %1 is not used</translation>
    </message>
    <message>
        <source>файл настройки %1 не могут прочитать учётные записи студентов (права %2): клиент под ними возьмёт значения сборки; нужны права 0644</source>
        <translation>student accounts cannot read the settings file %1 (mode %2): the client under them takes the build&apos;s values; mode 0644 is needed</translation>
    </message>
    <message>
        <source>в файле настройки %1 есть ошибки</source>
        <translation>the settings file %1 has errors</translation>
    </message>
    <message>
        <source>папку %1 не удалось проверить: %2</source>
        <translation>the folder %1 could not be checked: %2</translation>
    </message>
    <message>
        <source>папку %1 могут изменять другие учётные записи (владелец %2, права %3)</source>
        <translation>other accounts can change the folder %1 (owner %2, mode %3)</translation>
    </message>
    <message>
        <source>это символическая ссылка</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл могут изменять другие учётные записи (владелец %1, права %2); нужен владелец root и права 0644</source>
        <translation>other accounts can change the file (owner %1, mode %2); owner root and mode 0644 are needed</translation>
    </message>
    <message>
        <source>файл больше %1 КиБ</source>
        <translation>the file is larger than %1 KiB</translation>
    </message>
    <message>
        <source>файл изменился во время чтения</source>
        <translation>the file changed while being read</translation>
    </message>
    <message>
        <source>текст файла не в кодировке UTF-8</source>
        <translation>the file&apos;s text is not UTF-8</translation>
    </message>
</context>
<context>
    <name>data</name>
    <message>
        <source>Сервер базы данных не отвечает.</source>
        <translation>The database server does not answer.</translation>
    </message>
    <message>
        <source>Сервер базы данных не отвечает: ответа нет дольше %1 с.</source>
        <translation>The database server does not answer: no answer for over %1 s.</translation>
    </message>
    <message>
        <source>Нет связи с сервером базы данных.</source>
        <translation>No connection to the database server.</translation>
    </message>
    <message>
        <source>Сервер базы данных не принял имя входа или пароль из файла Student.cert. Обратитесь к оператору.</source>
        <translation>The database server refused the login or password of the file Student.cert. Ask the operator.</translation>
    </message>
    <message>
        <source>На сервере нет базы данных «%1», или имени входа из файла Student.cert она закрыта. Обратитесь к оператору.</source>
        <translation>The server has no database «%1», or it is closed to the login of the file Student.cert. Ask the operator.</translation>
    </message>
    <message>
        <source>Файл базы данных не найден. Обратитесь к оператору.</source>
        <translation>The database file was not found. Ask the operator.</translation>
    </message>
    <message>
        <source>Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение или запись. Обратитесь к оператору.</source>
        <translation>No access to the database file: this account may not read or write it. Ask the operator.</translation>
    </message>
    <message>
        <source>Ошибка базы данных.</source>
        <translation>Database error.</translation>
    </message>
    <message>
        <source>Отсутсвует файл 
%1</source>
        <translation>File missing 
%1</translation>
    </message>
    <message>
        <source>Файл %1 поврежден.</source>
        <translation>The file %1 is damaged.</translation>
    </message>
    <message>
        <source>Нет доступа к файлу %1: его читают только учётные записи группы %2. Обратитесь к оператору.
%3</source>
        <translation>No access to the file %1: only accounts of the group %2 read it. Ask the operator.
%3</translation>
    </message>
    <message>
        <source>Значение %1 не может быть пустым.</source>
        <translation>The value %1 cannot be empty.</translation>
    </message>
    <message>
        <source>Значение %1 содержит управляющие символы (перевод строки, табуляцию).</source>
        <translation>The value %1 holds control characters (line break, tab).</translation>
    </message>
    <message>
        <source>Значение %1 содержит символы вне кодовой страницы Windows-1251.</source>
        <translation>The value %1 holds characters outside the code page Windows-1251.</translation>
    </message>
    <message>
        <source>Не удалось создать файл %1: %2</source>
        <translation>The file %1 could not be created: %2</translation>
    </message>
    <message>
        <source>Не удалось отдать файл %1 группе %2: %3</source>
        <translation>The file %1 could not be given to the group %2: %3</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Файл %1 может прочитать любая учётная запись этого компьютера, а в нём пароль подключения к базе данных. Оставьте его группе %2: chgrp %2 %3 &amp;&amp; chmod 0640 %3</source>
        <translation>Any account of this computer can read the file %1, and it holds the database password. Leave it to the group %2: chgrp %2 %3 &amp;&amp; chmod 0640 %3</translation>
    </message>
    <message>
        <source>Значение параметров подключения содержит одновременно «}» и «;» (или «{» в начале, или пробелы по краям): драйвер FreeTDS не может передать его без искажения. Измените пароль или имя.</source>
        <translation>A connection value holds both «}» and «;» (or «{» at its start, or spaces at its ends): the FreeTDS driver cannot pass it intact. Change the password or name.</translation>
    </message>
    <message>
        <source>Не удалось инициализировать ODBC</source>
        <translation>ODBC could not be initialised</translation>
    </message>
    <message>
        <source>Ошибка драйвера ODBC</source>
        <translation>ODBC driver error</translation>
    </message>
    <message>
        <source>Значение %1 &quot;%2&quot; не является идентификатором (GUID).</source>
        <translation>The value %1 &quot;%2&quot; is not an identifier (GUID).</translation>
    </message>
    <message>
        <source>Не удалось открыть файл базы данных %1</source>
        <translation>The database file %1 could not be opened</translation>
    </message>
    <message>
        <source>Файл %1 не является базой данных</source>
        <translation>The file %1 is not a database</translation>
    </message>
    <message>
        <source>База данных %1 занята другой программой. Повторите действие позже.</source>
        <translation>The database %1 is busy with another program. Try again later.</translation>
    </message>
    <message>
        <source>База данных %1 открыта только для чтения: файл или его папка закрыты для записи</source>
        <translation>The database %1 is open only for reading: the file or its folder is closed to writing</translation>
    </message>
    <message>
        <source>Файл базы данных %1 повреждён</source>
        <translation>The database file %1 is damaged</translation>
    </message>
    <message>
        <source>Повторите действие немного позже; если сервер так и не ответит, обратитесь к оператору.</source>
        <translation>Try again a little later; if the server still does not answer, ask the operator.</translation>
    </message>
    <message>
        <source>Сервер: %1
Порт: %2
База данных: %3</source>
        <translation>Server: %1
Port: %2
Database: %3</translation>
    </message>
    <message>
        <source>Встроенная база данных: %1</source>
        <translation>Embedded database: %1</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы при работе с базой данных: </source>
        <translation>Internal program error with the database: </translation>
    </message>
</context>
<context>
    <name>exam</name>
    <message>
        <source>Завершить тест досрочно.</source>
        <translation>Finish the test early.</translation>
    </message>
    <message>
        <source>
Без ответа осталось вопросов: %1.</source>
        <translation>
Questions left unanswered: %1.</translation>
    </message>
    <message>
        <source>Не указана текущая аттестация в модуле &quot;Администратор Квизориум&quot;.</source>
        <translation>No current attestation is set in the module &quot;Администратор Квизориум&quot;.</translation>
    </message>
    <message>
        <source>На этом компьютере есть незавершённый тест, но список дисциплин не удалось получить: %1 Тест продолжится, когда вы выберете его дисциплину.</source>
        <translation>This computer holds an unfinished test, but the list of disciplines could not be read: %1 The test goes on when you choose its discipline.</translation>
    </message>
    <message>
        <source>На этом компьютере есть незавершённый тест по дисциплине «%1», но сегодня эту дисциплину сдавать нельзя. Обратитесь к оператору.</source>
        <translation>This computer holds an unfinished test of «%1», but this discipline cannot be taken today. Ask the operator.</translation>
    </message>
    <message>
        <source>Найден незавершённый тест по дисциплине «%1». Тест продолжается с теми же вопросами и вашими ответами; прошло %2 с. Время, пока программа была закрыта, не учитывается.</source>
        <translation>An unfinished test of «%1» was found. It goes on with the same questions and your answers; %2 s have passed. The time the program was closed does not count.</translation>
    </message>
    <message>
        <source>Найден незавершённый тест по дисциплине «%1». Время теста истекло: ответы, данные до сбоя, будут сохранены.</source>
        <translation>An unfinished test of «%1» was found. Its time is up: the answers given before the failure will be saved.</translation>
    </message>
    <message>
        <source>Результат теста по этой дисциплине ещё не записан в базу данных: он будет записан, как только сервер ответит. Новый тест не начинается.</source>
        <translation>The result of this discipline&apos;s test is not in the database yet: it is written as soon as the server answers. No new test starts.</translation>
    </message>
    <message>
        <source>Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.</source>
        <translation>The test result was not saved: an internal program error. The answers stay in the program; press «Finish the test» to save it again.</translation>
    </message>
    <message>
        <source>Результат теста не удаётся сохранить и на этом компьютере. Не закрывайте программу и сообщите оператору.</source>
        <translation>The test result cannot be kept on this computer either. Do not close the program, and tell the operator.</translation>
    </message>
    <message>
        <source>Ход теста не удаётся сохранять на этом компьютере. Тест продолжается, но при сбое программы ответы могут быть потеряны. Сообщите оператору.</source>
        <translation>The test&apos;s progress cannot be kept on this computer. The test goes on, but answers may be lost if the program fails. Tell the operator.</translation>
    </message>
    <message>
        <source>Результаты тестов, ожидающие сохранения на этом компьютере, не удаётся прочитать. Сообщите оператору.</source>
        <translation>The test results waiting to be saved on this computer cannot be read. Tell the operator.</translation>
    </message>
    <message>
        <source>Сохранённый результат теста не удаётся убрать из ожидающих сохранения на этом компьютере. Сообщите оператору.</source>
        <translation>A saved test result cannot be taken off the waiting list on this computer. Tell the operator.</translation>
    </message>
    <message>
        <source>Отложенный для оператора результат теста не удаётся отметить на этом компьютере. Сообщите оператору.</source>
        <translation>A test result set aside for the operator cannot be marked on this computer. Tell the operator.</translation>
    </message>
    <message>
        <source>Результат теста по дисциплине «%1» (%2) не удаётся записать в базу данных; он хранится на этом компьютере. Обратитесь к оператору.</source>
        <translation>The test result of «%1» (%2) cannot be written to the database; it is kept on this computer. Ask the operator.</translation>
    </message>
    <message>
        <source>Студент: %1 (ИКС %2)</source>
        <translation>Student: %1 (ICS %2)</translation>
    </message>
    <message>
        <source>Результат теста сохранён, но список результатов не удалось обновить.</source>
        <translation>The test result is saved, but the list of results could not be refreshed.</translation>
    </message>
    <message>
        <source>Список результатов не удалось обновить.</source>
        <translation>The list of results could not be refreshed.</translation>
    </message>
    <message>
        <source>Папка для файлов вопросов отсутствует или недоступна для записи:
%1
Обратитесь к оператору.</source>
        <translation>The folder for the questions&apos; files is missing or not writable:
%1
Ask the operator.</translation>
    </message>
</context>
<context>
    <name>general</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>journal</name>
    <message>
        <source>Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте работу в том окне или закройте его и войдите снова.</source>
        <translation>This student is already signed in in another window on this computer. Go on in that window, or close it and sign in again.</translation>
    </message>
    <message>
        <source>Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для оператора, тест начнётся заново.</source>
        <translation>The saved progress of a test on this computer could not be read. The file is set aside for the operator; the test starts anew.</translation>
    </message>
    <message>
        <source>Ход теста на этом компьютере не удаётся сохранять: папка %1 недоступна для записи. Тест можно пройти, но при сбое программы ответы будут потеряны. Сообщите оператору.</source>
        <translation>The test&apos;s progress cannot be kept on this computer: the folder %1 is not writable. The test can be taken, but answers are lost if the program fails. Tell the operator.</translation>
    </message>
    <message>
        <source>папку %1 эта учётная запись прочитать не может (запустите от имени пользователя рабочей станции или root)</source>
        <translation>this account cannot read the folder %1 (run as the workstation&apos;s user or root)</translation>
    </message>
    <message>
        <source>файл %1 эта учётная запись прочитать не может</source>
        <translation>this account cannot read the file %1</translation>
    </message>
    <message>
        <source>файл %1 не читается (повреждён, не журнал или другой версии)</source>
        <translation>the file %1 cannot be read (damaged, not a journal, or of another version)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>файл %1 не открывается для записи (его нет, он повреждён или принадлежит другой учётной записи)</source>
        <translation>the file %1 does not open for writing (missing, damaged, or another account&apos;s)</translation>
    </message>
    <message>
        <source>отложенного теста студента %1 по банку %2 нет</source>
        <translation>there is no set-aside test of student %1 for bank %2</translation>
    </message>
    <message>
        <source>результата студента %1 по банку %2, не принятого сервером, нет</source>
        <translation>there is no result of student %1 for bank %2 that the server refused</translation>
    </message>
    <message>
        <source>ждал сервера, когда тот же студент сдал дисциплину снова</source>
        <translation>waited for the server while the same student took the discipline again</translation>
    </message>
</context>
<context>
    <name>media</name>
    <message>
        <source>Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.</source>
        <translation>The player is not available: the libVLC library or its modules do not load.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось открыть для воспроизведения.</source>
        <translation>The file %1 could not be opened for playing.</translation>
    </message>
</context>
<context>
    <name>results</name>
    <message>
        <source>Результат теста не сохранён: %1 Ответы остались в программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.</source>
        <translation>The test result was not saved: %1 The answers stay in the program; press «Finish the test» to save it again.</translation>
    </message>
    <message>
        <source>В разбалловке значение %1 &quot;%2&quot; не является числом.</source>
        <translation>In the grading scale the value %1 &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>Результат по этой дисциплине уже сохранён. Повторный результат не записан.</source>
        <translation>A result of this discipline is already saved. A second result was not written.</translation>
    </message>
    <message>
        <source>Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и будет записан в базу данных автоматически, как только сервер ответит. Можно закрыть программу: при следующем запуске результат будет записан.</source>
        <translation>Your answers are accepted and will not change: the result is kept on this computer and is written to the database by itself as soon as the server answers. You may close the program: the result is written at its next start.</translation>
    </message>
    <message>
        <source>Время теста истекло.</source>
        <translation>The test time is up.</translation>
    </message>
    <message>
        <source>Результат сохранён.</source>
        <translation>The result is saved.</translation>
    </message>
    <message>
        <source>Запись результата дошла до базы данных при прошлой попытке, хотя сервер не успел ответить.</source>
        <translation>The result reached the database at the last try, though the server did not answer in time.</translation>
    </message>
    <message>
        <source>Дисциплина: %1</source>
        <translation>Discipline: %1</translation>
    </message>
    <message>
        <source>Правильных ответов: %1 из %2 (%3 %), оценка: %4</source>
        <translation>Right answers: %1 of %2 (%3%), grade: %4</translation>
    </message>
    <message>
        <source>Баллов: %1 из %2 (%3 %), оценка: %4</source>
        <translation>Points: %1 of %2 (%3%), grade: %4</translation>
    </message>
    <message>
        <source>разбалловку не удалось прочитать из базы данных.</source>
        <translation>the grading scale could not be read from the database.</translation>
    </message>
    <message>
        <source>в разбалловке балл GPA &quot;%1&quot; не является числом.</source>
        <translation>in the grading scale the GPA value &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>база данных не приняла запись.</source>
        <translation>the database refused the record.</translation>
    </message>
    <message>
        <source>сохранённые результаты не удалось прочитать из базы данных.</source>
        <translation>the saved results could not be read from the database.</translation>
    </message>
    <message>
        <source>Разбалловка задана неверно. Обратитесь к оператору.</source>
        <translation>The grading scale is set wrong. Ask the operator.</translation>
    </message>
    <message>
        <source>
Дисциплина: %1
Ответы этого теста сохранены на этом компьютере для оператора.</source>
        <translation>
Discipline: %1
This test&apos;s answers are kept on this computer for the operator.</translation>
    </message>
    <message>
        <source>в базе данных уже есть другой результат студента по этой дисциплине</source>
        <translation>the database already holds another result of the student for this discipline</translation>
    </message>
</context>
<context>
    <name>room</name>
    <message>
        <source>В разделе [room] файла %1 нет параметра %2: состояние места в аудиторию не передаётся.</source>
        <translation>The [room] section of %1 has no %2: the seat&apos;s state is not sent to the room.</translation>
    </message>
    <message>
        <source>В разделе [room] файла %1 неверное значение параметра %2: «%3». Состояние места в аудиторию не передаётся.</source>
        <translation>The [room] section of %1 has a wrong value of %2: «%3». The seat&apos;s state is not sent to the room.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 не прочитан: %2</source>
        <translation>The broker&apos;s password file %1 was not read: %2</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 могут читать другие (права %2): пароль не используется. Выполните chmod 600 %1.</source>
        <translation>Others may read the broker&apos;s password file %1 (mode %2): the password is not used. Run chmod 600 %1.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 принадлежит другой учётной записи (uid %2, а не %3): пароль не используется.</source>
        <translation>The broker&apos;s password file %1 belongs to another account (uid %2, not %3): the password is not used.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 — не обычный файл (ссылка или папка): пароль не используется.</source>
        <translation>The broker&apos;s password file %1 is not a plain file (a link or a folder): the password is not used.</translation>
    </message>
    <message>
        <source>Файл пароля брокера %1 пуст.</source>
        <translation>The broker&apos;s password file %1 is empty.</translation>
    </message>
    <message>
        <source>Брокер %1 не принял вход: %2</source>
        <translation>The broker %1 refused the login: %2</translation>
    </message>
    <message>
        <source>Команда не разобрана: %1</source>
        <translation>The command could not be read: %1</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Unknown command «%1».</translation>
    </message>
    <message>
        <source>Дополнительное время — от 1 до 180 минут, а не %1.</source>
        <translation>Extra time is 1 to 180 minutes, not %1.</translation>
    </message>
    <message>
        <source>Причина дополнительного времени — «планово» или «сбой», а не «%1».</source>
        <translation>The cause of extra time is «планово» or «сбой», not «%1».</translation>
    </message>
    <message>
        <source>На этом месте нет теста %1 студента с ИКС %2.</source>
        <translation>This seat holds no test %1 of the student with ICS %2.</translation>
    </message>
    <message>
        <source>Сообщение длиной %1 знаков длиннее %2.</source>
        <translation>A message of %1 characters is longer than %2.</translation>
    </message>
    <message>
        <source>Студент с ИКС %1 не ждёт разрешения продолжить тест.</source>
        <translation>The student with ICS %1 is not waiting for leave to go on with the test.</translation>
    </message>
    <message>
        <source>Добавлено %1 мин (%2).</source>
        <translation>%1 min added (%2).</translation>
    </message>
    <message>
        <source>Студенту с ИКС %1 разрешено продолжить тест.</source>
        <translation>The student with ICS %1 may go on with the test.</translation>
    </message>
    <message>
        <source>Сообщение показано.</source>
        <translation>The message was shown.</translation>
    </message>
    <message>
        <source>Команда уже выполнялась; повторно не выполнена.</source>
        <translation>The command was done before; it was not done again.</translation>
    </message>
    <message>
        <source>Файл сертификата центра %1 не прочитан.</source>
        <translation>The certificate authority&apos;s file %1 was not read.</translation>
    </message>
    <message>
        <source>Брокер %1 недоступен: %2</source>
        <translation>The broker %1 cannot be reached: %2</translation>
    </message>
</context>
<context>
    <name>student</name>
    <message>
        <source>Укажите ваш ИКС.</source>
        <translation>Enter your ICS.</translation>
    </message>
    <message>
        <source>Неверные фамилия или ИКС.
Проверьте правильность введенных данных.</source>
        <translation>Wrong surname or ICS.
Check what you entered.</translation>
    </message>
    <message>
        <source>Не найден план контроля учебных достижений для вашей специальности!</source>
        <translation>No plan of assessment was found for your speciality!</translation>
    </message>
    <message>
        <source>Не найдены дисциплины для вашего курса!</source>
        <translation>No disciplines were found for your course!</translation>
    </message>
    <message>
        <source>Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».</source>
        <translation>The student&apos;s data are not confirmed. Check the ICS and surname and press «Sign in».</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>сервер отклонил соединение</source>
        <translation>the server refused the connection</translation>
    </message>
    <message>
        <source>имя сервера не найдено</source>
        <translation>the server name was not found</translation>
    </message>
    <message>
        <source>сервер не ответил вовремя</source>
        <translation>the server did not answer in time</translation>
    </message>
    <message>
        <source>сервер закрыл соединение</source>
        <translation>the server closed the connection</translation>
    </message>
    <message>
        <source>прокси-сервер не пропустил запрос</source>
        <translation>the proxy server did not pass the request</translation>
    </message>
    <message>
        <source>сеть недоступна</source>
        <translation>the network is not available</translation>
    </message>
    <message>
        <source>описание файла &quot;%1&quot; неполно</source>
        <translation>the description of the file &quot;%1&quot; is incomplete</translation>
    </message>
    <message>
        <source>файл обновления &quot;%1&quot; оказался бы вне папки программы</source>
        <translation>the update file &quot;%1&quot; would be outside the program folder</translation>
    </message>
    <message>
        <source>файл сведений об обновлении не содержит версии или файлов</source>
        <translation>the update information holds no version or no files</translation>
    </message>
    <message>
        <source>обновление уже устанавливается другой копией программы</source>
        <translation>another copy of the program is installing the update already</translation>
    </message>
    <message>
        <source>на месте файла &quot;%1&quot; находится не файл</source>
        <translation>something that is not a file stands where &quot;%1&quot; goes</translation>
    </message>
    <message>
        <source>в папку программы нельзя записать</source>
        <translation>the program folder cannot be written</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; не удалось заменить: %2</source>
        <translation>the file &quot;%1&quot; could not be replaced: %2</translation>
    </message>
    <message>
        <source>Защищённое соединение с сервером обновлений %1 не установлено: %2. Проверьте дату и время компьютера и сертификат сервера; обновление не установлено.</source>
        <translation>No secure connection to the update server %1: %2. Check the computer&apos;s date and time and the server&apos;s certificate; the update was not installed.</translation>
    </message>
    <message>
        <source>Сервер обновлений недоступен: %1 (%2, %3). Проверьте подключение к сети и адрес обновления; обновление не установлено.</source>
        <translation>The update server is not available: %1 (%2, %3). Check the network connection and the update address; the update was not installed.</translation>
    </message>
    <message>
        <source>На сервере обновлений нет файла по адресу %1 (%2). Проверьте адрес обновления и опубликованный выпуск; обновление не установлено.</source>
        <translation>The update server has no file at %1 (%2). Check the update address and the published release; the update was not installed.</translation>
    </message>
    <message>
        <source>Сервер обновлений не отдал сведения об обновлении: %1 (%2); обновление не установлено.</source>
        <translation>The update server did not give the update information: %1 (%2); the update was not installed.</translation>
    </message>
    <message>
        <source>Сервер обновлений не отдал подпись сведений об обновлении: %1 (%2); обновление не установлено.</source>
        <translation>The update server did not give the signature of the update information: %1 (%2); the update was not installed.</translation>
    </message>
    <message>
        <source>адрес обновления должен начинаться с https://</source>
        <translation>the update address must begin with https://</translation>
    </message>
    <message>
        <source>на сервере обновлений нет подписи сведений об обновлении (%1): опубликуйте файл .sig рядом со сведениями</source>
        <translation>the update server has no signature of the update information (%1): publish the .sig file beside it</translation>
    </message>
    <message>
        <source>сведения об обновлении не подписаны ключом колледжа</source>
        <translation>the update information is not signed with the college&apos;s key</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; предлагается не по https</source>
        <translation>the file &quot;%1&quot; is not offered over https</translation>
    </message>
    <message>
        <source>загрузка файла &quot;%1&quot; прервалась</source>
        <translation>the download of &quot;%1&quot; broke off</translation>
    </message>
    <message>
        <source>файл &quot;%1&quot; не совпадает с подписанным описанием</source>
        <translation>the file &quot;%1&quot; does not match its signed description</translation>
    </message>
    <message>
        <source>%1; установленная программа не изменена</source>
        <translation>%1; the installed program is unchanged</translation>
    </message>
    <message>
        <source>эту установку сделал пакет %1, и обновляет её менеджер пакетов (apt): новую версию ставит администратор, как описано в README, раздел «Rolling out»</source>
        <translation>package %1 made this installation, and the package manager (apt) updates it: the administrator installs a new version as README describes under «Rolling out»</translation>
    </message>
    <message>
        <source>папка программы %1 недоступна для записи. Обновление должен установить администратор (или менеджер пакетов)</source>
        <translation>the program folder %1 is not writable. The administrator (or the package manager) must install the update</translation>
    </message>
    <message>
        <source>в программу вошёл студент; обновление устанавливается, когда никто не вошёл и тест не идёт</source>
        <translation>a student is signed in; an update installs while nobody is signed in and no test runs</translation>
    </message>
    <message>
        <source>Обновления для этой установки не настроены.</source>
        <translation>Updates are not set up for this installation.</translation>
    </message>
    <message>
        <source>Новых обновлений не найдено.</source>
        <translation>No new updates were found.</translation>
    </message>
    <message>
        <source>Обновление отклонено и не установлено: %1.</source>
        <translation>The update was refused and not installed: %1.</translation>
    </message>
    <message>
        <source>Обновление не установлено: %1.</source>
        <translation>The update was not installed: %1.</translation>
    </message>
    <message>
        <source>Для завершения установки обновления программа будет перезапущена.</source>
        <translation>The program restarts to finish installing the update.</translation>
    </message>
    <message>
        <source>Обновление выключено: %1. Обратитесь к администратору (quizorium-tool config show покажет ошибки).</source>
        <translation>Updates are off: %1. Ask the administrator (quizorium-tool config show shows the errors).</translation>
    </message>
    <message>
        <source>адрес %1 не подходит: рабочие станции загружают файлы выпуска только по https:// с именем сервера и без имени входа и пароля (http:// — только к этому компьютеру)</source>
        <translation>the address %1 does not suit: workstations download release files only over https:// with a server name and no login or password (http:// only to this computer)</translation>
    </message>
    <message>
        <source>адрес %1 не подходит: адрес папки выпуска не может содержать «?» или «#»</source>
        <translation>the address %1 does not suit: a release folder&apos;s address cannot hold «?» or «#»</translation>
    </message>
    <message>
        <source>%1 нельзя публиковать: выпуск — одна папка с файлами программы, без вложенных папок и скрытых файлов.</source>
        <translation>%1 cannot be published: a release is one folder of the program&apos;s files, with no folders inside and no hidden files.</translation>
    </message>
    <message>
        <source>Файл %1 нельзя публиковать: %2.</source>
        <translation>The file %1 cannot be published: %2.</translation>
    </message>
    <message>
        <source>это файл учётных данных: в нём пароль подключения к базе данных</source>
        <translation>it is the credentials file: it holds the database password</translation>
    </message>
    <message>
        <source>это ключ подписи обновлений</source>
        <translation>it is the update signing key</translation>
    </message>
    <message>
        <source>это инструмент оператора: рабочим станциям студентов он не нужен</source>
        <translation>it is the operator&apos;s tool: student workstations do not need it</translation>
    </message>
    <message>
        <source>Выпуск не создан: уберите эти файлы из папки выпуска. Её собирает cmake --install build --prefix DIR --component student --strip (папка DIR/opt/quizorium-student).</source>
        <translation>No release was made: take these files out of the release folder. cmake --install build --prefix DIR --component student --strip builds it (the folder DIR/opt/quizorium-student).</translation>
    </message>
    <message>
        <source>в папке выпуска нет файлов</source>
        <translation>the release folder holds no files</translation>
    </message>
</context>
</TS>
